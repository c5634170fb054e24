// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/list_rows.h"

#include <cstring>

namespace {

std::unique_ptr<char[]> CompactCopy(const QByteArray& text) {
    auto copy = std::make_unique<char[]>(static_cast<std::size_t>(text.size()) + 1);
    std::memcpy(copy.get(), text.constData(), static_cast<std::size_t>(text.size()) + 1);
    return copy;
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
    // Through QString and back, so that a row keeps the text a Qt string would have made of it.
    std::unique_ptr<char[]> copy = CompactCopy(QString::fromUtf8(text).toUtf8());
    CountWidth(CharacterCount(copy.get()));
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
