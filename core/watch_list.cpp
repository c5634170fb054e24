// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/watch_list.h"

#include "core/content_prints.h"
#include "core/pass_copy.h"
#include "core/text_field.h"

WatchGroup* WatchList = nullptr;

namespace {

// Groups without entries break the list's rule; the walk steps over them all the same.
void SkipEmptyGroups(EntryWalk& walk) {
    while (walk.entry == nullptr && walk.group != nullptr) {
        walk.group = walk.group->nextGroup;
        walk.entry = walk.group != nullptr ? walk.group->firstEntry : nullptr;
    }
}

// The entry leaves its chain; when it was its group's only entry, the group leaves the list.
void UnlinkEntry(WatchGroup* group, WatchGroup* groupBefore, WatchEntry* entryBefore,
                 WatchEntry* entry) {
    if (entryBefore == nullptr && entry->nextEntry != nullptr) {
        group->firstEntry = entry->nextEntry;
    } else if (entryBefore == nullptr) {
        (groupBefore != nullptr ? groupBefore->nextGroup : WatchList) = group->nextGroup;
        delete group;
    } else {
        entryBefore->nextEntry = entry->nextEntry;
    }
}

}  // namespace

EntryWalk StartWalk(WatchGroup* head) {
    EntryWalk walk{head, head != nullptr ? head->firstEntry : nullptr};
    SkipEmptyGroups(walk);
    return walk;
}

void StepWalk(EntryWalk& walk) {
    if (walk.entry == nullptr) {
        return;
    }
    walk.entry = walk.entry->nextEntry;
    SkipEmptyGroups(walk);
}

WatchEntry* FindEntryByIndex(int row) {
    if (row < 0) {
        return nullptr;
    }
    int counter = 0;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        if (counter == row) {
            return walk.entry;
        }
        ++counter;
    }
    return nullptr;
}

bool RemoveEntryAt(WatchEntry* entry, int row) {
    if (entry == nullptr || row < 0) {
        return false;
    }
    // Walk to the row, keeping the group before the entry's group and the entry before it in
    // its chain: those are the links that change.
    int counter = 0;
    WatchGroup* groupBefore = nullptr;
    for (WatchGroup* group = WatchList; group != nullptr; group = group->nextGroup) {
        WatchEntry* entryBefore = nullptr;
        for (WatchEntry* current = group->firstEntry; current != nullptr;
             current = current->nextEntry) {
            if (counter == row) {
                if (current != entry) {
                    return false;
                }
                UnlinkEntry(group, groupBefore, entryBefore, entry);
                DropContentPrint(*entry);
                delete entry;
                MarkPassCopyStale();
                return true;
            }
            entryBefore = current;
            ++counter;
        }
        groupBefore = group;
    }
    return false;
}

bool AnotherEntryWatchesPath(const WatchEntry& entry) {
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        if (walk.entry != &entry &&
            FieldText(walk.entry->watchedPath) == FieldText(entry.watchedPath)) {
            return true;
        }
    }
    return false;
}
