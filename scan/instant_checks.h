// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Instant reaction: while the preference is on, the directory of every watched path is
// monitored, and a notice that names a watched file leads, once it settled, to the scan's own
// step for the entries of that path. The notices are hints; the periodic pass still checks
// every entry, and catches what no notice told (a directory that cannot be monitored, a
// change the kernel does not report).

#include <string>
#include <string_view>

#include "platform/types.h"

struct WatchEntry;

/// Monitors the directories of the watched paths that are not monitored yet (one that did not
/// exist or could not be monitored before is tried again) and ends the monitors of
/// directories no entry watches any more. Reaching the kernel's watch limit is told to the
/// scan's outlet (scan/scan_outlet.h), for the main window, once for that window (a session),
/// also when Instant Reaction is turned off and on again. Nothing while
/// Instant Reaction is off. Called when Instant Reaction is turned on, at the end of every
/// pass, and after every command and drop.
void FollowWatchedDirectories(HWND mainWindow);

/// Ends every monitor and forgets waiting notices (Instant Reaction turned off, the window
/// closing).
void StopFollowingDirectories();

/// Checks the entries of the paths whose notices settled, in walk order, with the scan's own
/// step for one entry; so are the entries whose name is a pattern ('*', '?') in a directory
/// that a settled notice named. A reading whose size or full modification time differs from
/// the one the entry's stamp was taken from counts as a change too. When notices were lost (the
/// kernel's queue overflowed, a monitor ended under its directory), a whole pass runs instead
/// (ScanWatchList). Nothing while watching is paused. It may run inside a launch's message box,
/// like a pass entered again from there.
void CheckNoticedPaths(HWND mainWindow);

/// Whether the entry's file is checked on notices: Instant Reaction is on and its directory
/// is monitored.
bool EntryCheckedInstantly(const WatchEntry& entry);

/// How often the pass looks: "every N seconds", "every second" for an interval of 1.
std::string PassIntervalText();

/// The directory that monitors name for a watched path: its text up to and including the last
/// '/', so that the directory and a file's name give the path back exactly (doubled slashes
/// too); "" for a path without one, whose directory is not monitored.
std::string MonitoredDirectoryOf(std::string_view path);
