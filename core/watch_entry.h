// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One watched file: its path, the stamp last taken from it and the settings with which its
// command line is launched.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/file_stamp.h"
#include "core/launch_options.h"

/// Size of the path, command-line and working-directory fields: 253 bytes and a zero.
constexpr std::size_t kEntryTextSize = 254;
/// Size of the Track field: "1" or "0" and a zero.
constexpr std::size_t kTrackTextSize = 2;

/// One watched file. Allocated one at a time (new) and owned by the group whose chain holds it.
struct WatchEntry {
    char watchedPath[kEntryTextSize] = {};  // full path; also the name of its profile section
    FileStamp stamp;                        // the stamp last taken from the file
    char commandLine[kEntryTextSize] = {};  // launched when the file changes
    char workDir[kEntryTextSize] = {};      // directory handed to the launch; may be empty
    std::int16_t runMode = 0;               // 0 Normal, 1 Minimized, 2 Maximized
    std::int16_t background = 0;            // 1: started without taking the focus
    char track[kTrackTextSize] = {};        // "1": track the file after shutdown
    bool awaitingAnswer = false;            // its file has not answered yet: no stamp was ever read
    BusyPolicy busy = BusyPolicy::kStartAnother;        // a change while its last launch still runs
    std::uint16_t graceSeconds = kDefaultGraceSeconds;  // a stop's wait before it kills
    bool contentOnly = false;               // a new time launches only when the content changed too
    WatchEntry* nextEntry = nullptr;        // next entry of the same group, or none
};
// A list holds up to 100,000 entries: what a stamp keeps fits in the room it always had, and so
// do the busy policy, the grace and the content switch, in the bytes that aligned the link
// (the fingerprint of an entry with the switch on is held apart, core/content_prints.h).
static_assert(sizeof(FileStamp) == 32 && sizeof(WatchEntry) == 816);
static_assert(offsetof(WatchEntry, contentOnly) + sizeof(bool) <= offsetof(WatchEntry, nextEntry));

/// Whether a path can be an entry's watched path, and if not, why.
enum class EntryPathCheck {
    kFits,
    kTooLong,            // more than 253 bytes, or its quoted command line is
    kHoldsLineBreak,     // \n or \r: the profile file keeps one value per line
    kHoldsZeroByte,      // no file name holds one
    kNotOneCommandWord,  // a blank and a double quote: no command line can name it as one word
    kBlankAtEnd,         // a blank or tab first or last: the profile file does not keep them
};

/// Checks a path before it becomes a new entry; callers refuse any path that does not fit with
/// a message instead of cutting it, since a cut path names another file.
EntryPathCheck CheckEntryPath(std::string_view path);

/// True when CheckEntryPath gives kFits.
bool PathFitsEntry(std::string_view path);

/// Gives a newly allocated entry the values of a new entry for the path: the path, the stamp
/// read from its file (the zero stamp when it is missing), Track "1", the path as the command
/// line (in double quotes when it holds a blank), the working directory derived from it, run
/// mode 0, Background 0, busy policy start another, the default grace, the content switch off,
/// no next entry. False, and
/// the entry left alone, when the path does not fit (PathFitsEntry).
bool InitEntry(WatchEntry& entry, std::string_view path);

/// As InitEntry, but the stamp is left as it is, for the caller to read.
bool InitEntryUnread(WatchEntry& entry, std::string_view path);

/// Fills an empty working directory from the command line's first word (quotes honoured): its
/// text up to and including its last '/'; stays empty when the word has none. A working
/// directory that is set is never replaced.
void DeriveWorkDir(WatchEntry& entry);
