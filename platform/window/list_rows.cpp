// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/list_rows.h"

#include <cstddef>
#include <cstring>

namespace {

std::unique_ptr<char[]> CompactCopy(const char* text, std::size_t length) {
    auto copy = std::make_unique<char[]>(length + 1);
    std::memcpy(copy.get(), text, length + 1);
    return copy;
}

// The length of ASCII text, -1 for other text.
std::ptrdiff_t AsciiLength(const char* text) {
    const char* byte = text;
    for (; *byte != '\0'; ++byte) {
        if ((static_cast<unsigned char>(*byte) & 0x80) != 0) {
            return -1;
        }
    }
    return byte - text;
}

}  // namespace

int CharacterCount(const char* text) {
    int count = 0;
    for (const char* byte = text; *byte != '\0'; ++byte) {
        // Continuation bytes (10xxxxxx) carry no character of their own.
        count += (static_cast<unsigned char>(*byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

int ListRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count() - untoldCount_;
}

QVariant ListRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) {
        return {};
    }
    return QString::fromUtf8(ShownText(index));
}

const char* ListRows::ShownText(const QModelIndex& index) const {
    // The view's rows skip the waiting run.
    const int row = index.row();
    return Text(row < untoldFirst_ ? row : row + untoldCount_);
}

void ListRows::Insert(int row, const char* text) {
    // Every row holds the text a Qt string makes of text: valid UTF-8, an invalid sequence
    // becomes U+FFFD. ASCII text is its own, and one character a byte.
    std::unique_ptr<char[]> copy;
    const std::ptrdiff_t asciiLength = AsciiLength(text);
    if (asciiLength >= 0) {
        copy = CompactCopy(text, static_cast<std::size_t>(asciiLength));
        CountWidth(static_cast<int>(asciiLength));
    } else {
        const QByteArray valid = QString::fromUtf8(text).toUtf8();
        copy = CompactCopy(valid.constData(), static_cast<std::size_t>(valid.size()));
        CountWidth(CharacterCount(copy.get()));
    }
    if (row < untoldFirst_ || row > untoldFirst_ + untoldCount_) {
        TellView();
    }
    if (untoldCount_ == 0) {
        untoldFirst_ = row;
    }
    rows_.insert(rows_.begin() + row, std::move(copy));
    ++untoldCount_;
}

void ListRows::TellView() {
    if (untoldCount_ == 0) {
        return;
    }
    beginInsertRows(QModelIndex(), untoldFirst_, untoldFirst_ + untoldCount_ - 1);
    untoldFirst_ = 0;
    untoldCount_ = 0;
    endInsertRows();
}

void ListRows::Remove(int row) {
    TellView();
    const bool lastOfTheWidest = CharacterCount(Text(row)) == widestLength_ && --widestCount_ == 0;
    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    // The rows are measured again only when the last of the widest went.
    if (lastOfTheWidest) {
        MeasureAll();
    }
    endRemoveRows();
}

void ListRows::Clear() {
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    untoldFirst_ = 0;
    untoldCount_ = 0;
    widestLength_ = 0;
    widestCount_ = 0;
    endResetModel();
}

void ListRows::CountWidth(int length) {
    if (length > widestLength_) {
        widestLength_ = length;
        widestCount_ = 0;
    }
    widestCount_ += length == widestLength_ ? 1 : 0;
}

void ListRows::MeasureAll() {
    widestLength_ = 0;
    widestCount_ = 0;
    for (const std::unique_ptr<char[]>& text : rows_) {
        CountWidth(CharacterCount(text.get()));
    }
}
