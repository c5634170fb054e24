// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <unordered_map>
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
/// follow each other are one record whose text holds their line ends. A key line as read is
/// not kept whole: it runs from its name back over the blanks before it to its value and on
/// over the blanks after it, so the name and the value are all a key record holds: 20 bytes.
struct ProfileLine {
    TextSpan name;   // key lines: the key, blanks around it dropped
    TextSpan value;  // key lines: the value, blanks around it dropped; other lines: their text
    bool isKey = false;
    bool rebuilt = false;        // key lines: written back as name=value instead of as read
    bool holdsLineEnds = false;  // several lines that are not keys, with their ends between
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

/// A section's lines: a run of the document's one array of lines. The run has room for more
/// lines than it holds when the section grew after it moved to the end of the array: a section
/// that grows while it is not the last run moves there with half as much room again, so that one
/// that keeps growing moves less and less often.
struct ProfileLines {
    std::vector<ProfileLine>* all = nullptr;  // the document's array (it stays where it is)
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint32_t room = 0;  // slots of the array that belong to the section, count or more

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    ProfileLine* begin() { return all->data() + first; }
    ProfileLine* end() { return begin() + count; }
    const ProfileLine* begin() const { return all->data() + first; }
    const ProfileLine* end() const { return begin() + count; }
    ProfileLine& operator[](std::size_t line) { return begin()[line]; }
    const ProfileLine& operator[](std::size_t line) const { return begin()[line]; }
    ProfileLine& back() { return begin()[count - 1]; }
};

/// 56 bytes: its run names the array, so that a section's lines can be walked on their own.
struct ProfileSection {
    TextSpan name;
    TextSpan header;  // the header line as read, or as we made it
    ProfileLines lines;
    std::uint32_t nextSameName = 0;  // a later section of the same name (shadowed), 0 for none
    std::uint32_t lastSameName = 0;  // the first of a name: the last of its chain, 0 for none
    std::uint32_t newKeyAt = 0;      // where a new key goes: after the last key, else first
    bool hasHeader = false;          // false only for the text before the first section
    bool removed = false;
    bool keysIndexed = false;  // its keys are in the document's keyIndexes
    bool shadowed = false;     // a later section of a name: never the one found by it
};

struct ProfileDocument {
    std::string text;
    std::vector<ProfileSection> sections;  // [0]: the lines before the first section
    // The lines of every section, one array for the whole document, so that a section costs
    // no allocation of its own. Held apart so that the sections' runs stay valid when the
    // document moves.
    std::unique_ptr<std::vector<ProfileLine>> lines = std::make_unique<std::vector<ProfileLine>>();
    // Slots of the array that no section uses any more; when they are more than half the array, a
    // write-out parses its own bytes afresh.
    std::size_t unusedLines = 0;
    IdIndex sectionIndex;  // live sections by name, the first of duplicates
    // The key index of each section with more keys than a short scan suits, by section.
    std::unordered_map<std::uint32_t, IdIndex> keyIndexes;
    std::size_t removedSections = 0;
    // The two sections found last, the latest first: calls mostly name one of them again (an
    // entry's keys one after the other, the file list between entries). 0 for none.
    std::uint32_t recentlyFound[2] = {0, 0};
};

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

/// Finds where a new key of the section goes and rebuilds its key index.
void RecountKeys(ProfileDocument& document, std::uint32_t section);

/// Builds the key index of a section of keyCount keys when it has more than a short scan suits
/// (the parse counts them as it goes).
void IndexKeysIfMany(ProfileDocument& document, std::uint32_t section, std::size_t keyCount);

/// Appends a line to the last section, which ends the document's array of lines.
void AppendLineToLastSection(ProfileDocument& document, const ProfileLine& line);

/// A key line as it stands in the text read: from the blanks before its name to the blanks
/// after its value.
std::string_view KeyLineAsRead(const ProfileDocument& document, const ProfileLine& line);

/// Indexes a section just appended, or links it behind the live section of the same name.
void AddSectionToIndex(ProfileDocument& document, std::uint32_t section);

/// Drops blanks (spaces and tabs) at both ends.
std::string_view TrimBlanks(std::string_view text);
