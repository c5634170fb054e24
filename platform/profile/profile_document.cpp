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

std::uint32_t FindKeyLine(const ProfileDocument& document, const ProfileSection& section,
                          std::string_view key) {
    auto matches = [&](std::uint32_t line) {
        return EqualIgnoringAsciiCase(SpanText(document, section.lines[line].name), key);
    };
    if (section.keys == nullptr) {
        for (std::size_t line = 0; line < section.lines.size(); ++line) {
            if (section.lines[line].isKey && matches(LineId(line))) {
                return LineId(line);
            }
        }
        return NoId;
    }
    return FindId(*section.keys, HashFoldingCase(key), matches);
}

// Indexes a key line unless an earlier line of the same key is indexed: the first one counts.
void IndexKey(const ProfileDocument& document, ProfileSection& section, std::size_t line) {
    const std::string_view key = SpanText(document, section.lines[line].name);
    const std::uint32_t hash = HashFoldingCase(key);
    auto matches = [&](std::uint32_t indexed) {
        return EqualIgnoringAsciiCase(SpanText(document, section.lines[indexed].name), key);
    };
    if (FindId(*section.keys, hash, matches) == NoId) {
        InsertId(*section.keys, hash, LineId(line));
    }
}

std::uint32_t AppendSection(ProfileDocument& document, std::string_view name) {
    ProfileSection section;
    section.hasHeader = true;
    section.header = AppendSpanText(document.text, "[");
    section.name = AppendSpanText(document.text, name);
    document.text += ']';
    section.header.length = static_cast<std::uint32_t>(name.size() + 2);
    document.sections.push_back(std::move(section));
    const auto id = static_cast<std::uint32_t>(document.sections.size() - 1);
    AddSectionToIndex(document, id);
    return id;
}

void InsertKey(ProfileDocument& document, ProfileSection& section, std::string_view key,
               std::string_view value) {
    ProfileLine line;
    line.name = AppendSpanText(document.text, key);
    line.value = AppendSpanText(document.text, value);
    line.isKey = true;
    line.rebuilt = true;
    // Only lines that are not keys follow the insertion point, so no indexed line moves.
    const std::size_t at = section.newKeyAt;
    section.lines.insert(section.lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    ++section.newKeyAt;
    ++section.keyCount;
    if (section.keyCount > KeysWithoutIndex) {
        if (section.keys == nullptr) {
            RecountKeys(document, section);
        } else {
            IndexKey(document, section, at);
        }
    }
}

void NoteFound(ProfileDocument& document, std::uint32_t section) {
    if (document.recentlyFound[0] != section) {
        document.recentlyFound[1] = document.recentlyFound[0];
        document.recentlyFound[0] = section;
    }
}

bool IsCommentLine(std::string_view line) {
    return TrimBlanks(line).starts_with(';');
}

// The section's comment lines, in one record; nothing when it has none.
std::vector<ProfileLine> CommentLinesOf(ProfileDocument& document, const ProfileSection& section) {
    std::string comments;
    bool first = true;
    for (const ProfileLine& line : section.lines) {
        if (line.isKey) {
            continue;
        }
        ForEachLineOf(SpanText(document, line.line), [&](std::string_view piece) {
            if (IsCommentLine(piece)) {
                comments += first ? "" : "\n";
                comments += piece;
                first = false;
            }
        });
    }
    std::vector<ProfileLine> kept;
    if (!first) {
        ProfileLine line;
        line.line = AppendSpanText(document.text, comments);
        line.holdsLineEnds = comments.find('\n') != std::string::npos;
        kept.push_back(line);
    }
    return kept;
}

// A removed section is written without its header and keys: only its comments stay.
void ReleaseSection(ProfileDocument& document, ProfileSection& section) {
    section.removed = true;
    std::vector<ProfileLine> comments = CommentLinesOf(document, section);
    section.lines.swap(comments);
    section.keys.reset();
    section.keyCount = 0;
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

void RecountKeys(const ProfileDocument& document, ProfileSection& section) {
    section.keyCount = 0;
    section.newKeyAt = 0;
    for (std::size_t line = 0; line < section.lines.size(); ++line) {
        if (section.lines[line].isKey) {
            ++section.keyCount;
            section.newKeyAt = LineId(line + 1);
        }
    }
    section.keys.reset();
    if (section.keyCount > KeysWithoutIndex) {
        section.keys = std::make_unique<IdIndex>();
        ReserveIds(*section.keys, section.keyCount);
        for (std::size_t line = 0; line < section.lines.size(); ++line) {
            if (section.lines[line].isKey) {
                IndexKey(document, section, line);
            }
        }
    }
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
    const std::uint32_t found = FindId(document.sectionIndex, HashExact(section), matches);
    if (found != NoId) {
        NoteFound(document, found);
    }
    return found;
}

const ProfileLine* FindProfileKey(const ProfileDocument& document, std::uint32_t section,
                                  std::string_view key) {
    const ProfileSection& where = document.sections[section];
    const std::uint32_t line = FindKeyLine(document, where, key);
    return line == NoId ? nullptr : &where.lines[line];
}

bool SetProfileKey(ProfileDocument& document, std::string_view section, std::string_view key,
                   std::string_view value) {
    std::uint32_t id = FindProfileSection(document, section);
    if (id == NoId) {
        id = AppendSection(document, section);
    }
    ProfileSection& where = document.sections[id];
    const std::uint32_t line = FindKeyLine(document, where, key);
    if (line == NoId) {
        InsertKey(document, where, key, value);
        return true;
    }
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
    RemoveId(document.sectionIndex, HashExact(section), first);
    // Shadowed copies go too: otherwise the next one would come back as the section.
    for (std::uint32_t id = first; id != 0; id = document.sections[id].nextSameName) {
        ReleaseSection(document, document.sections[id]);
        ++document.removedSections;
    }
    return true;
}

bool RemoveProfileKey(ProfileDocument& document, std::string_view section, std::string_view key) {
    const std::uint32_t id = FindProfileSection(document, section);
    if (id == NoId) {
        return false;
    }
    ProfileSection& where = document.sections[id];
    const std::size_t removed = std::erase_if(where.lines, [&](const ProfileLine& line) {
        return line.isKey && EqualIgnoringAsciiCase(SpanText(document, line.name), key);
    });
    if (removed == 0) {
        return false;
    }
    RecountKeys(document, where);
    return true;
}
