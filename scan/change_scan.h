// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The change scan: one pass over the watch list that launches the command line of every entry
// whose file changed, by its stamp text or its full modification time
// (ChangeRule::kStampTextOrFullTime, scan/entry_step.h), and keeps the rows of the list box in
// step through the scan's outlet (scan/scan_outlet.h).

#include "platform/types.h"

/// One pass in walk order. For a changed file: the entry takes the new stamp, its section is
/// saved, its command line is launched and its row rewritten; for a vanished file: the zero
/// stamp, saved, row "File Does Not Exist", nothing launched. In the start-up pass
/// (startUp TRUE) only entries whose Track text is "1" take a new stamp and are launched.
/// Files on local disks are read in place; those on slow mounts are asked for together when
/// the walk comes to the first of them, and the rest again after each launch.
void ScanWatchList(HWND mainWindow, BOOL startUp);
