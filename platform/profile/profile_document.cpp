// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and changing sections and keys of a profile document.

#include <algorithm>

#include "platform/profile/profile_document.h"
#include "platform/text/ascii_case.h"

namespace {

// Up to this many keys a section is searched line by line, which beats hashing for the short
// sections that most files are made of.
constexpr std::size_t KeysWithoutIndex = 8;

std::uint32_t LineId(std::size_t line) {
    return static_cast<std::uint32_t>(line);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t KeyCountOf(const ProfileSection& section) {
    std::size_t keys = 0;
    for (const ProfileLine& line : section.lines) {
        keys += line.isKey ? 1 : 0;
    }
    return keys;
}

// Gives the line's position within the section, not in the document's array, or NoId. Both ways of
// searching agree on duplicates: the scan stops at the first match, and the index holds only the
// first line of each key.
std::uint32_t FindKeyLine(const ProfileDocument& document, std::uint32_t id,
                          std::string_view key) {
    const ProfileSection& section = document.sections[id];
    auto matches = [&](std::uint32_t line) {
        return EqualIgnoringAsciiCase(SpanText(document, section.lines[line].name), key);
    };
    if (!section.keysIndexed) {
        for (std::size_t line = 0; line < section.lines.size(); ++line) {
            if (section.lines[line].isKey && matches(LineId(line))) {
                return LineId(line);
            }
        }
        return NoId;
    }
    // The keysIndexed flag and the entry in keyIndexes must change together, since at() throws
    // when the entry is absent.
    return FindId(document.keyIndexes.at(id), HashFoldingCase(key), matches);
}

// Indexes a key line unless an earlier line of the same key is indexed: the first one counts.
void IndexKey(const ProfileDocument& document, IdIndex& keys, const ProfileSection& section,
              std::size_t line) {
    const std::string_view key = SpanText(document, section.lines[line].name);
    const std::uint32_t hash = HashFoldingCase(key);
    auto matches = [&](std::uint32_t indexed) {
        return EqualIgnoringAsciiCase(SpanText(document, section.lines[indexed].name), key);
    };
    if (FindId(keys, hash, matches) == NoId) {
        InsertId(keys, hash, LineId(line));
    }
}

// A section starts with no lines at the end of the document's array.
ProfileLines NoLinesAtEnd(ProfileDocument& document) {
    std::vector<ProfileLine>& all = *document.lines;
    return ProfileLines{&all, LineId(all.size()), 0, 0};
}

// Builds "[name]" in one piece at the end of the text, so nothing else may be appended between the
// three parts. The id is the section's position in the sections array, and the section must be
// stored there before AddSectionToIndex reads its name.
std::uint32_t AppendSection(ProfileDocument& document, std::string_view name) {
    ProfileSection section;
    section.hasHeader = true;
    section.header = AppendSpanText(document.text, "[");
    section.name = AppendSpanText(document.text, name);
    document.text += ']';
    // The header span began as the bracket alone and is widened over the name and both brackets:
    // for the name "ab" at offset 101, the header is offset 100, length 4.
    section.header.length = static_cast<std::uint32_t>(name.size() + 2);
    section.lines = NoLinesAtEnd(document);
    document.sections.push_back(section);
    const auto id = static_cast<std::uint32_t>(document.sections.size() - 1);
    AddSectionToIndex(document, id);
    return id;
}

// Gives the section room for one more line. A section at the end of the array grows in place;
// any other moves to the end with room to spare, so that a section that keeps growing moves
// less and less often.
void MakeRoomForLine(ProfileDocument& document, ProfileLines& lines) {
    if (lines.count < lines.room) {
        return;
    }
    std::vector<ProfileLine>& all = *document.lines;
    // A run that ends where the array ends takes one new slot: with first 7, room 3 and 10 lines
    // in all, the array becomes 11 long and the room 4. A section just appended passes this test
    // too, with room 0.
    if (lines.first + lines.room == all.size()) {
        all.emplace_back();
        ++lines.room;
        return;
    }
    // Half as much again, plus 2 so that even an empty section gets room: 8 lines move into 14
    // slots, none into 2.
    const std::size_t newRoom = lines.count + lines.count / 2 + 2;
    const std::size_t newFirst = all.size();
    all.resize(all.size() + newRoom);
    std::copy_n(all.begin() + lines.first, lines.count, all.begin() + newFirst);
    // The whole old run is abandoned, because nothing hands its slots to another section.
    document.unusedLines += lines.room;
    lines.first = LineId(newFirst);
    lines.room = LineId(newRoom);
}

// The caller must have found that the section lacks this key, as no check for a duplicate is made
// here.
void InsertKey(ProfileDocument& document, std::uint32_t id, std::string_view key,
               std::string_view value) {
    ProfileLine line;
    // The name and value are stored back to back with no '=' between them, so the line has to be
    // marked rebuilt: KeyLineAsRead would give "a1" for the key "a" with value "1".
    line.name = AppendSpanText(document.text, key);
    line.value = AppendSpanText(document.text, value);
    line.isKey = true;
    line.rebuilt = true;
    ProfileSection& section = document.sections[id];
    MakeRoomForLine(document, section.lines);
    // Only lines that are not keys follow the insertion point, so no indexed line moves.
    const std::size_t at = section.newKeyAt;
    // Taken only after room was made, since that may reallocate the array or move the section's
    // run.
    ProfileLine* lines = section.lines.begin();
    std::copy_backward(lines + at, lines + section.lines.count, lines + section.lines.count + 1);
    lines[at] = line;
    ++section.lines.count;
    ++section.newKeyAt;
    if (section.keysIndexed) {
        IndexKey(document, document.keyIndexes.at(id), section, at);
    } else if (KeyCountOf(section) > KeysWithoutIndex) {
        // The ninth key takes the section over the limit, and its first index is built from all
        // its lines, the new one included.
        RecountKeys(document, id);
    }
}

// Keeps the two slots distinct, the latest first: from (A, B), finding B gives (B, A), and finding
// C gives (C, A).
void NoteFound(ProfileDocument& document, std::uint32_t section) {
    if (document.recentlyFound[0] != section) {
        document.recentlyFound[1] = document.recentlyFound[0];
        document.recentlyFound[0] = section;
    }
}

bool IsCommentLine(std::string_view line) {
    return TrimBlanks(line).starts_with(';');
}

// The section's comment lines, in one record; false when it has none.
bool CommentLinesOf(ProfileDocument& document, const ProfileSection& section,
                    ProfileLine& kept) {
    std::string comments;
    bool first = true;
    for (const ProfileLine& line : section.lines) {
        if (line.isKey) {
            continue;
        }
        // One record may hold several lines, so it is split to leave out blank lines and other
        // text that is no comment: ";a", an empty line and ";b" become ";a\n;b", whatever line
        // ends stood between them.
        ForEachLineOf(SpanText(document, line.value), [&](std::string_view piece) {
            if (IsCommentLine(piece)) {
                comments += first ? "" : "\n";
                comments += piece;
                first = false;
            }
        });
    }
    if (first) {
        return false;
    }
    kept = ProfileLine{};
    // Appended only once the loop is done, because the pieces are views into this same text, which
    // may move when it grows.
    kept.value = AppendSpanText(document.text, comments);
    kept.holdsLineEnds = comments.find('\n') != std::string::npos;
    return true;
}

// A removed section is written without its header and keys: only its comments stay.
void ReleaseSection(ProfileDocument& document, std::uint32_t id) {
    ProfileSection& section = document.sections[id];
    section.removed = true;
    ProfileLine comments;
    const bool hasComments = CommentLinesOf(document, section, comments);
    if (hasComments) {
        // Slot 0 exists, as the comments came from at least one line. It may be overwritten now
        // that every line has been read.
        section.lines[0] = comments;
    }
    section.lines.count = hasComments ? 1 : 0;
    // The slots past the kept line are given up: with room 5 and comments to keep, 4 become unused
    // and the room shrinks to 1.
    document.unusedLines += section.lines.room - section.lines.count;
    section.lines.room = section.lines.count;
    if (section.keysIndexed) {
        document.keyIndexes.erase(id);
        section.keysIndexed = false;
    }
    section.newKeyAt = 0;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Has to run after lines change position or keys are removed, since both newKeyAt and the key
// index hold positions. With no keys left, newKeyAt is 0 and a new key goes before any other
// lines.
void RecountKeys(ProfileDocument& document, std::uint32_t id) {
    ProfileSection& section = document.sections[id];
    section.newKeyAt = 0;
    for (std::size_t line = 0; line < section.lines.size(); ++line) {
        if (section.lines[line].isKey) {
            section.newKeyAt = LineId(line + 1);
        }
    }
    // The old index goes before the count is tested: a section that shrank to 8 keys or fewer gets
    // no new one and must fall back to the scan, and a rebuild must not start from stale
    // positions.
    if (section.keysIndexed) {
        document.keyIndexes.erase(id);
        section.keysIndexed = false;
    }
    IndexKeysIfMany(document, id, KeyCountOf(section));
}

// Expects the section to have no index yet. The count may include repeated keys; it decides
// whether to index and how much to reserve, while the loop finds the keys itself.
void IndexKeysIfMany(ProfileDocument& document, std::uint32_t id, std::size_t keyCount) {
    if (keyCount <= KeysWithoutIndex) {
        return;
    }
    ProfileSection& section = document.sections[id];
    IdIndex& keys = document.keyIndexes[id];
    ReserveIds(keys, keyCount);
    for (std::size_t line = 0; line < section.lines.size(); ++line) {
        if (section.lines[line].isKey) {
            IndexKey(document, keys, section, line);
        }
    }
    section.keysIndexed = true;
}

// Needs at least one section, and the last one's run must be full and end with the array;
// otherwise the pushed line would fall outside it. Neither newKeyAt nor the key index is brought
// up to date here.
void AppendLineToLastSection(ProfileDocument& document, const ProfileLine& line) {
    document.lines->push_back(line);
    ProfileLines& lines = document.sections.back().lines;
    ++lines.count;
    ++lines.room;
}

// Valid only for a line not rebuilt, whose name and value still lie in the text as read. For "  a
// = 1 " at the start of the text, the name is at 2 and the value at 6; the ends widen to 0 and 8,
// giving all eight characters. A line end is no blank, so the widening stops there.
std::string_view KeyLineAsRead(const ProfileDocument& document, const ProfileLine& line) {
    const std::string& text = document.text;
    std::size_t begin = line.name.offset;
    while (begin > 0 && IsBlank(text[begin - 1])) {
        --begin;
    }
    std::size_t end = line.value.offset + line.value.length;
    while (end < text.size() && IsBlank(text[end])) {
        ++end;
    }
    return std::string_view(text).substr(begin, end - begin);
}

void AddSectionToIndex(ProfileDocument& document, std::uint32_t section) {
    const std::string_view name = SpanText(document, document.sections[section].name);
    const std::uint32_t hash = HashExact(name);
    const std::uint32_t first = FindId(document.sectionIndex, hash, [&](std::uint32_t id) {
        return SpanText(document, document.sections[id].name) == name;
    });
    if (first == NoId) {
        InsertId(document.sectionIndex, hash, section);
        NoteFound(document, section);
        return;
    }
    document.sections[section].shadowed = true;
    // The first of a name remembers the last, so that many namesakes are linked in linear time.
    ProfileSection& head = document.sections[first];
    const std::uint32_t last = head.lastSameName != 0 ? head.lastSameName : first;
    document.sections[last].nextSameName = section;
    head.lastSameName = section;
}

std::uint32_t FindProfileSection(ProfileDocument& document, std::string_view section) {
    auto matches = [&](std::uint32_t id) {
        return SpanText(document, document.sections[id].name) == section;
    };
    for (std::uint32_t recent : document.recentlyFound) {
        // Section 0, the text before the first header, is never found by name.
        if (recent != 0 && !document.sections[recent].removed && matches(recent)) {
            NoteFound(document, recent);
            return recent;
        }
    }
    // A run of reads, as a load makes, often goes through the sections in the file's order or
    // against it: the neighbours of the last one found are tried before the index.
    const std::uint32_t last = document.recentlyFound[0];
    for (const std::uint32_t near : {last + 1, last - 1}) {
        if (last != 0 && near != 0 && near < document.sections.size() &&
            !document.sections[near].removed && !document.sections[near].shadowed &&
            matches(near)) {
            NoteFound(document, near);
            return near;
        }
    }
    const std::uint32_t found = FindId(document.sectionIndex, HashExact(section), matches);
    if (found != NoId) {
        NoteFound(document, found);
    }
    return found;
}

// The pointer leads into the document's array of lines, so it must not be kept across a change
// that may add or move lines.
const ProfileLine* FindProfileKey(const ProfileDocument& document, std::uint32_t section,
                                  std::string_view key) {
    const std::uint32_t line = FindKeyLine(document, section, key);
    return line == NoId ? nullptr : &document.sections[section].lines[line];
}

bool SetProfileKey(ProfileDocument& document, std::string_view section, std::string_view key,
                   std::string_view value) {
    std::uint32_t id = FindProfileSection(document, section);
    if (id == NoId) {
        id = AppendSection(document, section);
    }
    const std::uint32_t line = FindKeyLine(document, id, key);
    if (line == NoId) {
        InsertKey(document, id, key, value);
        return true;
    }
    // Taken only now, because appending a section may reallocate the sections. A changed line must
    // be marked rebuilt: its value then lies at the end of the text, and reading it from name to
    // value would take in everything between.
    ProfileSection& where = document.sections[id];
    // The comparison is exact, so a change of case counts as a change. An equal value leaves the
    // line as it was, to be written back byte for byte.
    if (SpanText(document, where.lines[line].value) == value) {
        return false;
    }
    // Reallocation of the text cannot disturb the line, which holds offsets only.
    const TextSpan newValue = AppendSpanText(document.text, value);
    where.lines[line].value = newValue;
    where.lines[line].rebuilt = true;
    return true;
}

bool RemoveProfileSection(ProfileDocument& document, std::string_view section) {
    const std::uint32_t first = FindProfileSection(document, section);
    if (first == NoId) {
        return false;
    }
    // Only the first namesake is in the index, so one removal is enough. Setting a key under this
    // name later appends a fresh section.
    RemoveId(document.sectionIndex, HashExact(section), first);
    // Shadowed copies go too: otherwise the next one would come back as the section.
    for (std::uint32_t id = first; id != 0; id = document.sections[id].nextSameName) {
        ReleaseSection(document, id);
        ++document.removedSections;
    }
    return true;
}

bool RemoveProfileKey(ProfileDocument& document, std::string_view section, std::string_view key) {
    const std::uint32_t id = FindProfileSection(document, section);
    if (id == NoId) {
        return false;
    }
    ProfileLines& lines = document.sections[id].lines;
    // The remaining lines keep their order. Only the first section of the name is searched;
    // shadowed copies keep their lines.
    ProfileLine* kept = std::remove_if(lines.begin(), lines.end(), [&](const ProfileLine& line) {
        return line.isKey && EqualIgnoringAsciiCase(SpanText(document, line.name), key);
    });
    if (kept == lines.end()) {
        return false;
    }
    // The room stays as it was, so later keys can reuse the freed slots. Lines after a removed key
    // have moved up, which is why the recount must follow.
    lines.count = LineId(kept - lines.begin());
    RecountKeys(document, id);
    return true;
}
