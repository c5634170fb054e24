#pragma once
// One profile file in memory: its lines as they stand, grouped into sections, with an index that
// finds a section by its exact name and one that finds a key by its name in any ASCII case.
// Lines nobody changed are written back byte for byte; only the lines we change are rebuilt.
// All text lives in one buffer (the file as read, then what was written since), and records
// point into it by offset, so the buffer may grow without invalidating anything.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/profile_index.h"

// Offsets are 32 bits wide: it halves the records of a file of tens of thousands of lines, and
// a document never holds more than MaxDocumentText bytes.
struct TextSpan {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

constexpr std::size_t MaxDocumentText = std::size_t{1} << 31;

inline TextSpan MakeSpan(std::size_t offset, std::size_t length) {
    return TextSpan{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)};
}

/// Appends piece to the text that spans point into; gives the span of the piece.
inline TextSpan AppendSpanText(std::string& text, std::string_view piece) {
    const TextSpan span = MakeSpan(text.size(), piece.size());
    text.append(piece);
    return span;
}

/// A line of a section, or of the text before the first section. Lines that are not keys and
/// follow each other are one record whose text holds their line ends.
struct ProfileLine {
    TextSpan line;   // as read, without its line end; not used once the line is rebuilt
    TextSpan name;   // key lines: the key, blanks around it dropped
    TextSpan value;  // key lines: the value, blanks around it dropped
    bool isKey = false;
    bool rebuilt = false;            // written back as name=value instead of as read
    bool holdsLineEnds = false;      // several lines that are not keys, with their ends between
    std::uint8_t lineEndLength = 0;  // of the (last) line as read: 0, 1 or 2 (CRLF)
};

/// Hands each line of text to use, without its line end; CRLF, CR and LF end lines.
template <class Use>
void ForEachLineOf(std::string_view text, Use&& use) {
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            use(text);
            return;
        }
        use(text.substr(0, end));
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
}

struct ProfileSection {
    TextSpan name;
    TextSpan header;         // the header line as read, or as we made it
    bool hasHeader = false;  // false only for the text before the first section
    bool removed = false;
    std::uint32_t nextSameName = 0;  // a later section of the same name (shadowed), 0 for none
    std::uint32_t lastSameName = 0;  // the first of a name: the last of its chain, 0 for none
    std::vector<ProfileLine> lines;
    std::uint32_t keyCount = 0;
    std::uint32_t newKeyAt = 0;     // where a new key goes: after the last key, else first
    std::unique_ptr<IdIndex> keys;  // once the section has more keys than a short scan suits
};

struct ProfileDocument {
    std::string text;
    std::vector<ProfileSection> sections;  // [0]: the lines before the first section
    IdIndex sectionIndex;                  // live sections by name, the first of duplicates
    std::size_t removedSections = 0;
    // The two sections found last, the latest first: calls mostly name one of them again (an
    // entry's keys one after the other, the file list between entries). 0 for none.
    std::uint32_t recentlyFound[2] = {0, 0};
};

/// The document of a file's bytes. Any bytes parse: a UTF-8 byte order mark is skipped, CRLF,
/// CR and LF end lines, and whatever is neither a section header nor a key is kept as it is.
ProfileDocument ParseProfile(std::string text);

/// The file's bytes, every line ended with LF.
std::string SerialiseProfile(const ProfileDocument& document);

/// The text a span of the document points at.
inline std::string_view SpanText(const ProfileDocument& document, TextSpan span) {
    return std::string_view(document.text).substr(span.offset, span.length);
}

/// The first live section of that exact name, else NoId.
std::uint32_t FindProfileSection(ProfileDocument& document, std::string_view section);

/// The key line of that name (any case) in a section found above, else nullptr.
const ProfileLine* FindProfileKey(const ProfileDocument& document, std::uint32_t section,
                                  std::string_view key);

/// Sets the key's value, keeping the file's spelling of an existing key; a new key goes after
/// the section's last key, a new section at the end. Names and value must be trimmed and hold
/// no line break. False when the value was already that.
bool SetProfileKey(ProfileDocument& document, std::string_view section, std::string_view key,
                   std::string_view value);

/// Removes every section of that name: its header and its keys. Its comment lines stay, as
/// the user's own words. False when there was none.
bool RemoveProfileSection(ProfileDocument& document, std::string_view section);

/// Removes every line of the key (any case) from the section. False when there was none.
bool RemoveProfileKey(ProfileDocument& document, std::string_view section, std::string_view key);

/// Counts the section's keys again, finds where a new key goes and rebuilds its key index.
void RecountKeys(const ProfileDocument& document, ProfileSection& section);

/// Indexes a section just appended, or links it behind the live section of the same name.
void AddSectionToIndex(ProfileDocument& document, std::uint32_t section);

/// Drops blanks (spaces and tabs) at both ends.
std::string_view TrimBlanks(std::string_view text);
