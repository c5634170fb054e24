// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a profile file's bytes into its document, and writing the document back as bytes.

#include "platform/profile/profile_parse.h"

#include <algorithm>
#include <cstring>

#include "platform/profile/profile_document.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Finds line ends front to back. The next CR and the next LF are each looked for once and
// remembered until the reading passes them, so that every byte is searched at most twice
// whatever the line ends: a file of CR-only lines is read in linear time too.
class LineFinder {
  public:
    explicit LineFinder(const std::string& text) : text_(text) {}

    // The end of the line that starts at `at`: the first CR or LF, else the end of the text.
    std::size_t LineEnd(std::size_t at) {
        return std::min(NextOf('\n', at, nextNewline_), NextOf('\r', at, nextCarriageReturn_));
    }

  private:
    std::size_t NextOf(char c, std::size_t at, std::size_t& remembered) const {
        if (remembered == std::string::npos || remembered < at) {
            const void* found = std::memchr(text_.data() + at, c, text_.size() - at);
            remembered =
                found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data())
                      : text_.size();
        }
        return remembered;
    }

    const std::string& text_;
    std::size_t nextNewline_ = std::string::npos;
    std::size_t nextCarriageReturn_ = std::string::npos;
};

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

// Every byte order mark at the start: a file that an editor marked twice reads the same before
// and after a write-out, which writes none.
std::size_t FirstLineStart(const std::string& text) {
    std::size_t at = 0;
    while (std::string_view(text).substr(at).starts_with(ByteOrderMark)) {
        at += ByteOrderMark.size();
    }
    return at;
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

// A header runs from `[` to the last `]` of its line, so that names holding `]` survive; a
// header whose `]` is missing runs to the end of its line, so that the keys below a hand-broken
// header never count as the section above. A key line is anything else with `=`, the key
// running to the first `=`.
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
        kind.isHeader = true;
        kind.name = TrimmedSpan(text, first + 1,
                                close != std::string_view::npos && close > 0 ? first + close : end);
        return kind;
    }
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
        kind.isKey = true;
        kind.name = TrimmedSpan(text, begin, first + equals);
        kind.value = TrimmedSpan(text, first + equals + 1, end);
    }
    return kind;
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Lines that are neither headers nor keys and follow each other are held as one record, so that
// a file of many such lines (blank lines above all) costs no record a line. The parse adds the
// lines one after the other, each with the length of its line end.
class LineAdder {
  public:
    explicit LineAdder(ProfileDocument& document) : document_(document) {}

    // holdsLineEnds: the line given is itself several lines.
    void Add(TextSpan wholeLine, const LineKind& kind, std::size_t nextStart,
             bool holdsLineEnds = false) {
        const auto lineEndLength = nextStart - wholeLine.offset - wholeLine.length;
        ProfileLines& lines = document_.sections.back().lines;
        if (!kind.isKey && !lines.empty() && !lines.back().isKey) {
            ProfileLine& last = lines.back();
            last.value.length += static_cast<std::uint32_t>(lastLineEndLength_) + wholeLine.length;
            last.holdsLineEnds = true;
        } else if (kind.isKey) {
            AppendLineToLastSection(document_, ProfileLine{kind.name, kind.value, true});
            document_.sections.back().newKeyAt = lines.count;
            ++keys_;
        } else {
            ProfileLine line;
            line.value = wholeLine;
            line.holdsLineEnds = holdsLineEnds;
            AppendLineToLastSection(document_, line);
        }
        lastLineEndLength_ = lineEndLength;
    }

    // Ends the section that the parse filled last: indexes its keys when it has many.
    void FinishSection() {
        if (keys_ > 0) {
            IndexKeysIfMany(document_, static_cast<std::uint32_t>(document_.sections.size() - 1),
                            keys_);
        }
        keys_ = 0;
    }

  private:
    ProfileDocument& document_;
    std::size_t lastLineEndLength_ = 0;
    std::size_t keys_ = 0;  // of the section being filled
};

// Empty lines, one after the other from `at` (which starts an empty line), taken in one step:
// gives where the next line that is not empty starts.
std::size_t AddEmptyLines(LineAdder& adder, const std::string& text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsLineEnd(text[end])) {
        ++end;
    }
    const bool crlf = end - at >= 2 && text[end - 2] == '\r' && text[end - 1] == '\n';
    const std::size_t lastLineEnd = crlf ? 2 : 1;
    const TextSpan lines = MakeSpan(at, end - at - lastLineEnd);
    adder.Add(lines, LineKind{}, end, lines.length > 0);
    return end;
}

// The lines that start with `[`: each is a header, so the count is never more than the parse
// makes sections (headers after blanks are not counted).
std::size_t CountHeaderStarts(const std::string& text) {
    std::size_t count = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (const char* at = begin;
         (at = static_cast<const char*>(std::memchr(at, '[', static_cast<std::size_t>(end - at))));
         ++at) {
        count += at == begin || IsLineEnd(at[-1]) ? 1 : 0;
    }
    return count;
}

// Vectors grow by doubling: what a parse did not use of the last step goes back.
template <class Records>
void GiveBackUnusedRoom(Records& records) {
    if (records.capacity() > records.size() + records.size() / 8 + 16) {
        records.shrink_to_fit();
    }
}

void StartSection(ProfileDocument& document, TextSpan header, TextSpan name) {
    ProfileSection section;
    section.hasHeader = true;
    section.header = header;
    section.name = name;
    section.lines = ProfileLines{document.lines.get(),
                                 static_cast<std::uint32_t>(document.lines->size()), 0, 0};
    document.sections.push_back(section);
    AddSectionToIndex(document, static_cast<std::uint32_t>(document.sections.size() - 1));
}

// Writes the lines of a record that holds several: as they stand when their ends are all LF.
template <class Emit>
void EmitLines(std::string_view lines, Emit&& emit) {
    if (lines.find('\r') == std::string_view::npos) {
        emit(lines);
        emit(std::string_view("\n"));
        return;
    }
    ForEachLineOf(lines, [&](std::string_view piece) {
        emit(piece);
        emit(std::string_view("\n"));
    });
}

// Hands every piece of the file's bytes, in order, to emit.
template <class Emit>
void ForEachOutputPiece(const ProfileDocument& document, Emit&& emit) {
    const std::string_view lineEnd = "\n";
    const std::string_view equals = "=";
    for (const ProfileSection& section : document.sections) {
        if (section.hasHeader && !section.removed) {
            emit(SpanText(document, section.header));
            emit(lineEnd);
        }
        for (const ProfileLine& line : section.lines) {
            if (line.rebuilt) {
                emit(SpanText(document, line.name));
                emit(equals);
                emit(SpanText(document, line.value));
            } else if (line.holdsLineEnds) {
                EmitLines(SpanText(document, line.value), emit);
                continue;
            } else if (line.isKey) {
                emit(KeyLineAsRead(document, line));
            } else {
                emit(SpanText(document, line.value));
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
    // A section for each header, and about one line in some tens of bytes, as the program's
    // own files have; what is left over is given back at the end.
    const std::size_t expectedSections = CountHeaderStarts(all) + 1;
    document.sections.reserve(expectedSections);
    document.lines->reserve(all.size() / 32 + 16);
    ReserveIds(document.sectionIndex, expectedSections);
    document.sections.emplace_back();
    document.sections.back().lines = ProfileLines{document.lines.get(), 0, 0, 0};
    LineAdder adder(document);
    LineFinder lines(all);
    std::size_t at = FirstLineStart(all);
    while (at < all.size()) {
        if (IsLineEnd(all[at])) {
            at = AddEmptyLines(adder, all, at);
            continue;
        }
        const std::size_t end = lines.LineEnd(at);
        const TextSpan wholeLine = MakeSpan(at, end - at);
        const LineKind kind = ClassifyLine(all, at, end);
        const std::size_t next = NextLineStart(all, end);
        if (kind.isHeader) {
            adder.FinishSection();
            StartSection(document, wholeLine, kind.name);
        } else {
            adder.Add(wholeLine, kind, next);
        }
        at = next;
    }
    adder.FinishSection();
    GiveBackUnusedRoom(document.sections);
    GiveBackUnusedRoom(*document.lines);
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
