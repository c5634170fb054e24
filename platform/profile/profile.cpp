// SPDX-License-Identifier: GPL-3.0-or-later
// The private-profile calls: checking what the caller passes, and handing values and name lists
// back in the caller's buffer.

#include "platform/profile/profile.h"

#include <cstring>
#include <string_view>

#include "platform/profile/profile_cache.h"
#include "platform/profile/profile_registry.h"

namespace {

// Turns the C-style profile calls into lookups and changes on an in-memory document for each file.
// A read finds the ProfileFile, brings its copy up to date through KeepProfileCurrent and only
// then searches, because a fresh read replaces the document. What it finds are views and pointers
// into that document, so they are copied into the caller's buffer before the call returns. A write
// trims and checks its names first, then changes the memory copy; the disk is reached later,
// through a write-out.
bool IsContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Judges by the lead byte alone; ASCII, stray continuation bytes and invalid leads count as 1, so
// CutLength never backs up for them.
std::size_t SequenceLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;
}

// The longest prefix of at most `limit` bytes that does not end inside a UTF-8 character.
// Bytes that are not UTF-8 are cut anywhere.
std::size_t CutLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    // text[limit] is the first byte left out. If it is a continuation byte, the character began
    // earlier, at most three bytes back. With "aé" (61 C3 A9) and limit 2, start moves from 2 to
    // 1, where C3 needs two bytes and would end at 3, so the cut falls at 1.
    std::size_t start = limit;
    while (start > 0 && limit - start < 3 && IsContinuationByte(text[start])) {
        --start;
    }
    const auto lead = static_cast<unsigned char>(text[start]);
    if (start < limit && start + SequenceLength(lead) > limit) {
        return start;
    }
    return limit;
}

// Needs size of at least 1, which callers check: with 0 the subtraction would wrap to a huge
// limit. The count leaves out the terminator.
int CopyCut(std::string_view text, char* buffer, int size) {
    const std::size_t length = CutLength(text, static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

// Names, each ended by a zero, and one more zero after the last. When they do not fit, the
// last name that goes in is cut, the list ends in two zeros and the count is size - 2.
class NameListWriter {
  public:
    NameListWriter(char* buffer, int size)
        : buffer_(buffer), room_(static_cast<std::size_t>(size)) {}

    void Add(std::string_view name) {
        if (full_) {
            return;
        }
        // The 2 covers this name's zero and the one that closes the list. With room 8, "ab" brings
        // used_ to 3; "cdef" would need 9, so it is cut to "cde", used_ becomes 7 and the count is
        // 6.
        if (used_ + name.size() + 2 > room_) {
            full_ = true;
            // Not even an empty name fits here, and room_ - 2 - used_ below would wrap around.
            if (used_ + 2 > room_) {
                return;
            }
            name = name.substr(0, room_ - 2 - used_);
        }
        std::memcpy(buffer_ + used_, name.data(), name.size());
        used_ += name.size();
        buffer_[used_++] = '\0';
    }

    // Must be called once after the last Add. The count includes each name's own zero but not the
    // closing one: "ab" and "c" give 5.
    int Finish() {
        if (room_ < 2) {
            buffer_[0] = '\0';
            return 0;
        }
        buffer_[used_ < room_ ? used_ : room_ - 1] = '\0';
        // An empty list has no name whose zero could serve as the first of the two, so both are
        // written here.
        if (used_ == 0) {
            buffer_[1] = '\0';
        }
        return static_cast<int>(full_ ? room_ - 2 : used_);
    }

  private:
    char* buffer_;
    std::size_t room_;
    std::size_t used_ = 0;
    bool full_ = false;
};

int CopySectionNames(ProfileDocument& document, char* buffer, int size) {
    NameListWriter list(buffer, size);
    for (std::uint32_t id = 1; id < document.sections.size(); ++id) {
        const std::string_view name = SpanText(document, document.sections[id].name);
        // A lookup by name gives the first section of that name, so a later duplicate finds
        // another id and is left out.
        if (!document.sections[id].removed && FindProfileSection(document, name) == id) {
            list.Add(name);
        }
    }
    return list.Finish();
}

// NoId, for a missing section, gives an empty list. Duplicate keys are dropped by comparing
// addresses: the lookup returns the first matching line.
int CopyKeyNames(ProfileDocument& document, std::uint32_t section, char* buffer, int size) {
    NameListWriter list(buffer, size);
    if (section != NoId) {
        for (const ProfileLine& line : document.sections[section].lines) {
            const std::string_view name = SpanText(document, line.name);
            if (line.isKey && FindProfileKey(document, section, name) == &line) {
                list.Add(name);
            }
        }
    }
    return list.Finish();
}

// Null counts as having no line break, because a null key or text is a valid request to remove.
bool HoldsLineBreak(const char* text) {
    return text != nullptr && std::strpbrk(text, "\r\n") != nullptr;
}

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A key that the file could not give back as the same key: `=` would end it early, and a line
// starting with `;` or `[` reads as a comment or a section header.
bool IsStorableKey(std::string_view key) {
    return key.find('=') == std::string_view::npos && !key.starts_with(';') &&
           !key.starts_with('[');
}

// A digit run after an optional sign, taken modulo 2^16: the value is a 16-bit integer.
UINT LeadingNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    std::uint32_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // Masking at every digit keeps the product within 32 bits however long the run is: "65537"
        // goes from 6553 to 65537 and wraps to 1.
        number = (number * 10 + static_cast<std::uint32_t>(c - '0')) & 0xFFFF;
    }
    // The second mask matters for "-0", where 0x10000 - 0 would otherwise give 65536.
    return static_cast<UINT>(negative ? (0x10000 - number) & 0xFFFF : number);
}

// A default is given without its trailing spaces (only 0x20: tabs and other blanks stay).
std::string_view DefaultWithoutTrailingSpaces(const char* defaultText) {
    std::string_view text = defaultText == nullptr ? "" : defaultText;
    while (text.ends_with(' ')) {
        text.remove_suffix(1);
    }
    return text;
}

// An empty name names no file: taken as a bare name, it would be the configuration directory.
bool NamesFile(const char* file) {
    return file != nullptr && file[0] != '\0';
}

// The result points into the profile's document and holds only until that document is changed or
// read again.
const ProfileLine* FindValue(ProfileFile& profile, const char* section, const char* key) {
    KeepProfileCurrent(profile);
    const std::uint32_t id = FindProfileSection(profile.document, TrimBlanks(section));
    return id == NoId ? nullptr : FindProfileKey(profile.document, id, TrimBlanks(key));
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                            char* buffer, int size, const char* file) {
    // With no room even for a terminator, nothing is written.
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    const std::string_view fallback = DefaultWithoutTrailingSpaces(defaultText);
    if (!NamesFile(file)) {
        return CopyCut(fallback, buffer, size);
    }
    ProfileFile& profile = FindProfileFile(file);
    // A null section asks for section names whatever key holds, so this test comes before the one
    // for a null key.
    if (section == nullptr) {
        KeepProfileCurrent(profile);
        return CopySectionNames(profile.document, buffer, size);
    }
    if (key == nullptr) {
        KeepProfileCurrent(profile);
        const std::uint32_t id = FindProfileSection(profile.document, TrimBlanks(section));
        return CopyKeyNames(profile.document, id, buffer, size);
    }
    const ProfileLine* line = FindValue(profile, section, key);
    return CopyCut(line ? SpanText(profile.document, line->value) : fallback, buffer, size);
}

void GetPrivateProfileStrings(const char* section, ProfileKeyRead* reads, int count,
                              const char* file) {
    ProfileFile* profile = NamesFile(file) ? &FindProfileFile(file) : nullptr;
    std::uint32_t id = NoId;
    if (profile != nullptr) {
        KeepProfileCurrent(*profile);
        id = FindProfileSection(profile->document, TrimBlanks(section));
    }
    for (ProfileKeyRead* read = reads; read != reads + count; ++read) {
        // Set before the buffer check, so that a skipped entry reports 0 and not an old count.
        read->length = 0;
        if (read->buffer == nullptr || read->size <= 0) {
            continue;
        }
        // Without a file name id stays NoId, which keeps the null profile from being dereferenced
        // here and below.
        const ProfileLine* line =
            id == NoId ? nullptr : FindProfileKey(profile->document, id, TrimBlanks(read->key));
        read->length = CopyCut(line ? SpanText(profile->document, line->value)
                                    : DefaultWithoutTrailingSpaces(read->defaultText),
                               read->buffer, read->size);
    }
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                          const char* file) {
    // The default is only converted, not reduced to 16 bits as a stored value is.
    const auto fallback = static_cast<UINT>(defaultValue);
    if (!NamesFile(file)) {
        return 0;
    }
    if (section == nullptr || key == nullptr) {
        return fallback;
    }
    ProfileFile& profile = FindProfileFile(file);
    const ProfileLine* line = FindValue(profile, section, key);
    // A key that exists but has no leading digits gives 0, not the default.
    return line ? LeadingNumber(SpanText(profile.document, line->value)) : fallback;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* text,
                               const char* file) {
    if (section == nullptr && key == nullptr && text == nullptr) {
        if (file == nullptr) {
            return WriteOutAllProfiles(WriteOutOccasion::Requested) ? TRUE : FALSE;
        }
        if (!NamesFile(file)) {
            return FALSE;
        }
        // A requested write-out is tried at once, even within the pause that follows a failed one.
        return WriteOutProfile(FindProfileFile(file), WriteOutOccasion::Requested) ? TRUE : FALSE;
    }
    if (section == nullptr || !NamesFile(file) || HoldsLineBreak(section) || HoldsLineBreak(key) ||
        HoldsLineBreak(text)) {
        return FALSE;
    }
    ProfileFile& profile = FindProfileFile(file);
    const std::string_view sectionName = TrimBlanks(section);
    // A null key removes the section even when text is given.
    if (key == nullptr) {
        return RemoveWholeSection(profile, sectionName) ? TRUE : FALSE;
    }
    const std::string_view keyName = TrimBlanks(key);
    // Tested after trimming, since " ;x" would be stored as ";x". The test applies to removals
    // too.
    if (!IsStorableKey(keyName)) {
        return FALSE;
    }
    // Only a null text removes; an empty one stores an empty value. TRUE means that the memory
    // copy holds the result, not that it is on disk.
    const bool kept = text == nullptr
                          ? RemoveProfileValue(profile, sectionName, keyName)
                          : SetProfileValue(profile, sectionName, keyName, TrimBlanks(text));
    return kept ? TRUE : FALSE;
}

BOOL WritePrivateProfileValue(const char* section, const char* key, const char* value, int length,
                              const char* file) {
    // Null is refused here and does not remove the key. A negative length must be stopped before
    // the cast below makes it huge.
    if (value == nullptr || length < 0) {
        return FALSE;
    }
    const std::string_view text(value, static_cast<std::size_t>(length));
    if (section == nullptr || key == nullptr || !NamesFile(file) || HoldsLineBreak(section) ||
        HoldsLineBreak(key) || HoldsLineBreak(text)) {
        return FALSE;
    }
    const std::string_view keyName = TrimBlanks(key);
    if (!IsStorableKey(keyName)) {
        return FALSE;
    }
    return SetProfileValue(FindProfileFile(file), TrimBlanks(section), keyName, TrimBlanks(text))
               ? TRUE
               : FALSE;
}

// Only successful reads count. The program's own write-out records the new file's identity, so it
// does not cause another read.
unsigned long ProfileReadCount(const char* file) {
    if (!NamesFile(file)) {
        return 0;
    }
    ProfileFile& profile = FindProfileFile(file);
    KeepProfileCurrent(profile);
    return profile.readsFromDisk;
}

void FlushPendingProfileWrites() {
    // The result can be dropped because a failed write-out keeps its pending changes. On idle, a
    // file that failed is left alone for a second unless it has changed since, so a full disk is
    // not tried at every wait for input.
    WriteOutAllProfiles(WriteOutOccasion::Idle);
}
