// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way a new group enters the list: linked in at the head, its rows shown at the top.

#include "platform/types.h"

struct WatchEntry;
struct WatchGroup;

/// Links the group (a chain of new entries) in at the head of the list and shows its entries at
/// the top of the list box; the entries join the list one at a time, each as its row goes in,
/// so that a scan inside a warning finds the list and the rows in step. saveEntries on: writes
/// their sections and "FILES" and may warn of a missing association; off (start-up load):
/// reads their sections and writes nothing. A new entry whose path the list already holds reads
/// that path's section, as the load does. Gives the number of the group's entries left in the
/// list: an entry whose warning the user cancelled is removed again, and a group left without
/// entries is released.
int InsertGroup(HWND mainWindow, WatchGroup* group, BOOL saveEntries);
/// A one-entry group for the path, inserted with InsertGroup. FALSE, and nothing added, when
/// the path cannot be an entry (PathFitsEntry) or the user removed the new entry again at its
/// no-association warning.
BOOL AddWatchFile(HWND mainWindow, const char* path, BOOL saveEntries);
/// As AddWatchFile, for a new entry that is made already (allocated with new; its stamp read):
/// released when it does not stay.
BOOL AddWatchEntry(HWND mainWindow, WatchEntry* entry, BOOL saveEntries);
