// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How each entry is watched now, and why: checked on the kernel's notices of its folder, or
// looked at by the pass alone, with the reason; with the time of the last look at its file and
// its last launch's result. One text for every place that shows it (a row's tooltip, Launch
// History, the command line's list).

#include <string>

struct WatchEntry;

/// How the entry is watched now: "not answering since 10:42:07" while its file (on a slow
/// mount) has not answered the looks since then; "instantly" (Instant Reaction on and its
/// folder monitored),
/// else "every N s" (N the Time preference) with, when Instant Reaction is on, why: ": on a
/// network mount" (or a user-space one), ": the kernel's watch limit
/// (fs.inotify.max_user_watches = 8192) is reached", ": its folder does not exist", ": its
/// folder cannot be monitored", ": its folder went, its monitor is made again at the next
/// pass".
std::string EntryWatchWay(const WatchEntry& entry);

/// The time of the last look at the entry's file: "last looked at 10:42:07", or "not looked at
/// yet" before the first pass.
std::string EntryLastLookText(const WatchEntry& entry);

/// The entry's whole state on one line: "watched instantly, last looked at 10:42:07, last
/// launch started 10:42:07, exited 0 at 10:42:07" ("not launched since Ondrel started").
std::string EntryWatchStateLine(const WatchEntry& entry);
