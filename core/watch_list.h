// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The watch list: groups of entries in one program-wide chain. Walk order (the groups from the
// head, within a group its entries along their links) is the order of the rows of the main
// window's list box: the entry that comes n-th is shown in row n.

#include "core/watch_entry.h"

/// The entries added by one act of adding (a drop, one file of Add File, one file at start-up).
/// Allocated one at a time (new); a group in the list holds at least one entry.
struct WatchGroup {
    WatchGroup* nextGroup = nullptr;   // next group of the list, or none
    WatchEntry* firstEntry = nullptr;  // first entry of the group's chain
};

/// The head group, or none when nothing is watched. Owns the groups, which own their entries.
extern WatchGroup* WatchList;

/// A place in walk order: the entry and the group that holds it; entry none past the end.
struct EntryWalk {
    WatchGroup* group;
    WatchEntry* entry;
};

/// The first place of the walk over the chain of groups that starts at head.
EntryWalk StartWalk(WatchGroup* head);

/// Moves on to the next entry in walk order; entry becomes none after the last.
void StepWalk(EntryWalk& walk);

/// The entry shown in the row: the entry at that position (from 0) in walk order of the
/// WatchList, or none when the row has no entry.
WatchEntry* FindEntryByIndex(int row);

/// Unlinks the entry that FindEntryByIndex gave for the row and releases it (with the content
/// fingerprint it held), and its group too when it was the group's only entry; the order of
/// all other entries stays. False, and nothing changed, when that entry is not at that row.
bool RemoveEntryAt(WatchEntry* entry, int row);

/// True when another entry of the list watches the same path as the entry. Such entries share
/// the path's profile section, which must then stay when this one leaves the path.
bool AnotherEntryWatchesPath(const WatchEntry& entry);
