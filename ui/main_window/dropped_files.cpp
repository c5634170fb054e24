// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/dropped_files.h"

#include <string>
#include <vector>

#include "core/watch_list.h"
#include "platform/shell/shell.h"
#include "scan/entry_reading.h"
#include "ui/entry_commands/insert_group.h"
#include "ui/entry_commands/path_refusal.h"

namespace {

constexpr DWORD kCountFiles = 0xFFFFFFFF;
// The most a buffer size can say; a longer path comes back cut, and is refused as too long.
constexpr DWORD kLargestBuffer = 0xFFFF;

std::string DroppedPath(HDROP drop, DWORD index) {
    const DWORD length = DragQueryFile(drop, index, nullptr, 0);
    const DWORD size = length < kLargestBuffer ? length + 1 : kLargestBuffer;
    std::string path(size, '\0');
    const DWORD copied = DragQueryFile(drop, index, path.data(), static_cast<UINT>(size));
    path.resize(copied);
    return path;
}

}  // namespace

void AddDroppedFiles(HDROP drop, HWND mainWindow) {
    const DWORD count = DragQueryFile(drop, kCountFiles, nullptr, 0);
    auto* group = new WatchGroup;
    // The chain keeps the drop's order.
    WatchEntry** tail = &group->firstEntry;
    std::vector<WatchEntry*> entries;  // read together once all are made
    for (DWORD index = 0; index < count; ++index) {
        const std::string path = DroppedPath(drop, index);
        auto* entry = new WatchEntry;
        if (!InitEntryUnread(*entry, path)) {
            // A cut path would name another file.
            delete entry;
            ShowPathCannotBeWatched(mainWindow, path);
            continue;
        }
        *tail = entry;
        tail = &entry->nextEntry;
        entries.push_back(entry);
    }
    ReadFirstStamps(entries);
    if (group->firstEntry != nullptr) {
        InsertGroup(mainWindow, group, TRUE);
    } else {
        delete group;
    }
    DragFinish(drop);
}
