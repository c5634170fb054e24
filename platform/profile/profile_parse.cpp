// Reading a profile file's bytes into its document, and writing the document back as bytes.

#include <cstring>

#include "platform/profile/profile_document.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The end of the line that starts at `at`: the first CR or LF, else the end of the text.
// Most files hold no CR at all, and then looking for LF alone is enough.
std::size_t LineEnd(const std::string& text, std::size_t at, bool mayHoldCarriageReturns) {
    const char* start = text.data() + at;
    const std::size_t rest = text.size() - at;
    const void* newline = std::memchr(start, '\n', rest);
    const std::size_t lineLength =
        newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) : rest;
    if (mayHoldCarriageReturns && lineLength > 0) {
        if (const void* carriageReturn = std::memchr(start, '\r', lineLength)) {
            return at + static_cast<std::size_t>(static_cast<const char*>(carriageReturn) - start);
        }
    }
    return at + lineLength;
}

// Where the next line starts after a line that ends at `end` (CRLF counts as one line end).
std::size_t NextLineStart(const std::string& text, std::size_t end) {
    if (end >= text.size()) {
        return end;
    }
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
        return end + 2;
    }
    return end + 1;
}

TextSpan TrimmedSpan(const std::string& text, std::size_t begin, std::size_t end) {
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return MakeSpan(begin, end - begin);
}

struct LineKind {
    bool isHeader = false;
    bool isKey = false;
    TextSpan name;   // header: the section name; key: the key
    TextSpan value;  // key: the value
};

// A header runs from `[` to the last `]` of its line, so that names holding `]` survive.
// A key line is anything else with `=`, the key running to the first `=`.
LineKind ClassifyLine(const std::string& text, std::size_t begin, std::size_t end) {
    LineKind kind;
    std::size_t first = begin;
    while (first < end && IsBlank(text[first])) {
        ++first;
    }
    if (first == end || text[first] == ';') {
        return kind;
    }
    const std::string_view line(text.data() + first, end - first);
    if (line.front() == '[') {
        const std::size_t close = line.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            kind.isHeader = true;
            kind.name = TrimmedSpan(text, first + 1, first + close);
            return kind;
        }
    }
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
        kind.isKey = true;
        kind.name = TrimmedSpan(text, begin, first + equals);
        kind.value = TrimmedSpan(text, first + equals + 1, end);
    }
    return kind;
}

// Moves the collected lines into the section in one allocation and indexes its keys.
void FinishSection(ProfileDocument& document, std::vector<ProfileLine>& collected) {
    ProfileSection& section = document.sections.back();
    section.lines.assign(collected.begin(), collected.end());
    collected.clear();
    RecountKeys(document, section);
}

void StartSection(ProfileDocument& document, TextSpan header, TextSpan name) {
    ProfileSection section;
    section.hasHeader = true;
    section.header = header;
    section.name = name;
    document.sections.push_back(std::move(section));
    AddSectionToIndex(document, static_cast<std::uint32_t>(document.sections.size() - 1));
}

// Hands every piece of the file's bytes, in order, to emit.
template <class Emit>
void ForEachOutputPiece(const ProfileDocument& document, Emit&& emit) {
    const std::string_view lineEnd = "\n";
    const std::string_view equals = "=";
    for (const ProfileSection& section : document.sections) {
        if (section.removed) {
            continue;
        }
        if (section.hasHeader) {
            emit(SpanText(document, section.header));
            emit(lineEnd);
        }
        for (const ProfileLine& line : section.lines) {
            if (line.rebuilt) {
                emit(SpanText(document, line.name));
                emit(equals);
                emit(SpanText(document, line.value));
            } else {
                emit(SpanText(document, line.line));
            }
            emit(lineEnd);
        }
    }
}

}  // namespace

ProfileDocument ParseProfile(std::string text) {
    ProfileDocument document;
    document.text = std::move(text);
    const std::string& all = document.text;
    // About one section in every few hundred bytes, as the program's own files have.
    const std::size_t expectedSections = all.size() / 256 + 16;
    document.sections.reserve(expectedSections);
    ReserveIds(document.sectionIndex, expectedSections);
    document.sections.emplace_back();
    std::vector<ProfileLine> collected;
    const bool mayHoldCarriageReturns = all.find('\r') != std::string::npos;
    std::size_t at = all.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
    while (at < all.size()) {
        const std::size_t end = LineEnd(all, at, mayHoldCarriageReturns);
        const TextSpan wholeLine = MakeSpan(at, end - at);
        const LineKind kind = ClassifyLine(all, at, end);
        if (kind.isHeader) {
            FinishSection(document, collected);
            StartSection(document, wholeLine, kind.name);
        } else {
            collected.push_back(ProfileLine{wholeLine, kind.name, kind.value, kind.isKey, false});
        }
        at = NextLineStart(all, end);
    }
    FinishSection(document, collected);
    return document;
}

std::string SerialiseProfile(const ProfileDocument& document) {
    // Sized first and filled with plain copies: this runs on every write-out of the whole file.
    std::size_t size = 0;
    ForEachOutputPiece(document, [&size](std::string_view piece) { size += piece.size(); });
    std::string out(size, '\0');
    char* at = out.data();
    ForEachOutputPiece(document, [&at](std::string_view piece) {
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    });
    return out;
}
