// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/entry_sections.h"

#include <charconv>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/content_print.h"
#include "core/content_prints.h"
#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "core/watch_list.h"
#include "platform/profile/profile.h"
#include "store/held_listed_paths.h"
#include "store/kept_listed_paths.h"
#include "store/profile_names.h"

namespace {

// The Background and Track values are read into two bytes: one character and the zero.
constexpr int kSwitchTextSize = 2;
// A "FILES" key: the decimal digits of a 64-bit count and the zero.
constexpr std::size_t kKeyTextSize = 21;
// Room for the first key names of a section, each ended by its zero, the list by another.
constexpr int kKeyNamesSize = 64;

void WriteKey(const std::string& section, const char* key, const std::string& value) {
    WritePrivateProfileString(section.c_str(), key, value.c_str(), kProfileFile);
}

// Room for a "Busy" or "Grace" value: a number, held short; a longer text is no number anyway
// and reads as the default, whatever was cut.
constexpr int kOptionTextSize = 32;

std::string OptionText(const ProfileKeyRead& read) {
    return read.length + 1 >= kOptionTextSize ? std::string() : std::string(read.buffer);
}

// Room for a "Content" value: a fingerprint's 64 digits with blanks around them; a longer
// text is no fingerprint, whatever was cut.
constexpr int kPrintTextSize = 96;

std::string ReadPrintText(const char* section) {
    char text[kPrintTextSize] = "";
    const int length =
        GetPrivateProfileString(section, kContentKey, "", text, kPrintTextSize, kProfileFile);
    return length + 1 >= kPrintTextSize ? std::string() : std::string(text);
}

std::string BusyText(const WatchEntry& entry) {
    return std::to_string(static_cast<int>(entry.busy));
}

}  // namespace

void SaveFileList() {
    // The paths are gathered first, so that the writes follow each other closely: the profile
    // engine then looks at the file on disk once for the whole run instead of once a key.
    std::vector<std::string_view> paths;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        paths.push_back(FieldText(walk.entry->watchedPath));
    }
    // Listed paths that could not become entries stay listed, after the entries.
    paths.insert(paths.end(), KeptListedPaths.begin(), KeptListedPaths.end());
    NoteHeldListedPaths(paths);
    // Then what another running copy listed meanwhile (and this copy does not list itself),
    // read before the section goes.
    std::vector<std::string> others = PathsListedByOthers();
    paths.insert(paths.end(), others.begin(), others.end());
    // Deleting first keeps the keys contiguous: a shorter list leaves no stale keys behind.
    WritePrivateProfileString(kFilesSection, nullptr, nullptr, kProfileFile);
    char key[kKeyTextSize];
    for (std::size_t counter = 0; counter < paths.size(); ++counter) {
        *std::to_chars(key, key + sizeof key - 1, counter).ptr = '\0';
        // Written with its length: a kept path may hold a zero byte.
        WritePrivateProfileValue(kFilesSection, key, paths[counter].data(),
                                 static_cast<int>(paths[counter].size()), kProfileFile);
    }
    NoteListWritten(std::move(others));
}

void SaveEntrySection(const WatchEntry& entry) {
    const std::string section(FieldText(entry.watchedPath));
    WriteKey(section, kDateTimeKey, FormatStampText(entry));
    WriteKey(section, kToLaunchKey, std::string(FieldText(entry.commandLine)));
    WriteKey(section, kWorkDirKey, std::string(FieldText(entry.workDir)));
    WriteKey(section, kRunModeKey, std::to_string(entry.runMode));
    WriteKey(section, kBackgroundKey, entry.background == 1 ? "1" : "0");
    WriteKey(section, kTrackKey, std::string(FieldText(entry.track)));
    // A value at its default is left as the section has it: missing, or as the user wrote it.
    if (entry.busy != BusyPolicy::kStartAnother) {
        WriteKey(section, kBusyKey, BusyText(entry));
    }
    if (entry.graceSeconds != kDefaultGraceSeconds) {
        WriteKey(section, kGraceKey, std::to_string(entry.graceSeconds));
    }
    if (entry.contentOnly) {
        WriteKey(section, kContentOnlyKey, "1");
        if (const ContentDigest* print = HeldContentPrint(entry)) {
            WriteKey(section, kContentKey, ContentPrintText(*print));
        }
    }
}

void SaveLaunchOptions(const WatchEntry& entry) {
    const std::string section(FieldText(entry.watchedPath));
    WritePrivateProfileString(
        section.c_str(), kBusyKey,
        entry.busy == BusyPolicy::kStartAnother ? nullptr : BusyText(entry).c_str(), kProfileFile);
    const std::string grace = std::to_string(entry.graceSeconds);
    WritePrivateProfileString(section.c_str(), kGraceKey,
                              entry.graceSeconds == kDefaultGraceSeconds ? nullptr : grace.c_str(),
                              kProfileFile);
    WritePrivateProfileString(section.c_str(), kContentOnlyKey, entry.contentOnly ? "1" : nullptr,
                              kProfileFile);
    if (!entry.contentOnly) {
        WritePrivateProfileString(section.c_str(), kContentKey, nullptr, kProfileFile);
    }
}

void SaveContentPrint(const WatchEntry& entry) {
    const ContentDigest* print = HeldContentPrint(entry);
    const std::string text = print != nullptr ? ContentPrintText(*print) : std::string();
    WritePrivateProfileString(entry.watchedPath, kContentKey,
                              print != nullptr ? text.c_str() : nullptr, kProfileFile);
}

void LoadEntrySection(WatchEntry& entry) {
    // The path field always ends in a zero, and the reads below fill other fields.
    const char* name = entry.watchedPath;
    // Only the first character of Background is read, so any value that begins with 1 turns
    // it on.
    char background[kSwitchTextSize] = {};
    char busy[kOptionTextSize] = "";
    char grace[kOptionTextSize] = "";
    char contentOnly[kOptionTextSize] = "";
    ProfileKeyRead reads[] = {
        {kToLaunchKey, "", entry.commandLine, static_cast<int>(kEntryTextSize)},
        {kWorkDirKey, "", entry.workDir, static_cast<int>(kEntryTextSize)},
        {kBackgroundKey, "0", background, kSwitchTextSize},
        {kTrackKey, "1", entry.track, static_cast<int>(kTrackTextSize)},
        {kBusyKey, "", busy, kOptionTextSize},
        {kGraceKey, "", grace, kOptionTextSize},
        {kContentOnlyKey, "", contentOnly, kOptionTextSize},
    };
    GetPrivateProfileStrings(name, reads, static_cast<int>(std::size(reads)), kProfileFile);
    // Taken as read: 65535 (a stored -1) comes back as -1, and 7 stays 7.
    entry.runMode =
        static_cast<std::int16_t>(GetPrivateProfileInt(name, kRunModeKey, 0, kProfileFile));
    entry.background = std::strcmp(background, "1") == 0 ? 1 : 0;
    entry.busy = BusyPolicyFromText(OptionText(reads[4]));
    entry.graceSeconds = GraceSecondsFromText(OptionText(reads[5]));
    entry.contentOnly = ContentOnlyFromText(OptionText(reads[6]));
    const std::optional<ContentDigest> print =
        entry.contentOnly ? ContentPrintFromText(ReadPrintText(name)) : std::nullopt;
    if (print) {
        HoldContentPrint(entry, *print);
    } else {
        DropContentPrint(entry);
    }
}

void DeleteEntrySection(const char* path) {
    WritePrivateProfileString(path, nullptr, nullptr, kProfileFile);
}

bool HasEntrySection(const char* path) {
    // One key name is enough to tell; a longer list is cut, which does not matter here.
    char keys[kKeyNamesSize] = "";
    return GetPrivateProfileString(path, nullptr, "", keys, sizeof keys, kProfileFile) > 0;
}
