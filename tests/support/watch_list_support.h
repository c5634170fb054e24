// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building the watch list in tests as the program does: every new entry in a group of its own
// at the head of the list, and the whole list released at the end of the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/content_prints.h"
#include "core/pass_copy.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "core/watch_list.h"

/// A new entry for the path (InitEntry) in a new group linked in at the head of the list.
inline WatchEntry* AddEntryAtHead(const std::string& path) {
    auto* entry = new WatchEntry;
    EXPECT_TRUE(InitEntry(*entry, path)) << "path does not fit an entry: " << path;
    auto* group = new WatchGroup;
    group->firstEntry = entry;
    group->nextGroup = WatchList;
    WatchList = group;
    MarkPassCopyStale();
    return entry;
}

/// Entries for the paths with the first path in row 0, as loading them from "FILES" gives.
inline std::vector<WatchEntry*> BuildWatchList(const std::vector<std::string>& paths) {
    std::vector<WatchEntry*> entries(paths.size());
    for (std::size_t i = paths.size(); i-- > 0;) {
        entries[i] = AddEntryAtHead(paths[i]);
    }
    return entries;
}

/// The watched paths of the list in walk order.
inline std::vector<std::string> WatchedPaths() {
    std::vector<std::string> paths;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        paths.emplace_back(FieldText(walk.entry->watchedPath));
    }
    return paths;
}

/// Releases every group and entry; the list becomes empty.
inline void ReleaseWatchList() {
    MarkPassCopyStale();
    while (WatchList != nullptr) {
        WatchGroup* group = WatchList;
        WatchList = group->nextGroup;
        while (group->firstEntry != nullptr) {
            WatchEntry* entry = group->firstEntry;
            group->firstEntry = entry->nextEntry;
            DropContentPrint(*entry);
            delete entry;
        }
        delete group;
    }
}

/// Releases the watch list when the test ends, whatever way it ends.
struct WatchListGuard {
    WatchListGuard() = default;
    ~WatchListGuard() { ReleaseWatchList(); }
    WatchListGuard(const WatchListGuard&) = delete;
    WatchListGuard& operator=(const WatchListGuard&) = delete;
};
