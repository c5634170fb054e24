// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up load lives with the entry commands because each listed path enters the list
// through AddWatchEntry, as every new group does.
#include "ui/main_window/load_watch_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/watch_entry.h"
#include "platform/profile/profile_turn.h"
#include "platform/window/window_system_answer.h"
#include "scan/change_scan.h"
#include "scan/entry_reading.h"
#include "services/memory/free_heap_pages.h"
#include "services/watching/mount_kinds.h"
#include "store/held_listed_paths.h"
#include "store/kept_listed_paths.h"
#include "store/listed_files.h"
#include "store/preferences.h"
#include "ui/entry_commands/insert_group.h"

namespace {

// A load that waits for files on slow mounts answers the window system while it waits; it
// does so between its steps too, so that a long list never leaves the window unanswered. A
// list on local disks only keeps to its message as before.
bool AnsweringWindowSystem = false;

void AnswerWhenDue() {
    if (AnsweringWindowSystem) {
        AnswerWindowSystemWhenDue();
    }
}

bool AnyOnSlowMount(const std::vector<std::string>& listed) {
    return std::any_of(listed.begin(), listed.end(),
                       [](const std::string& path) { return !OnLocalFileSystem(path.c_str()); });
}

// A new entry for each listed path, in the file's order; none for a path that cannot be one.
std::vector<WatchEntry*> EntriesOfListedPaths(const std::vector<std::string>& listed) {
    std::vector<WatchEntry*> entries(listed.size(), nullptr);
    for (std::size_t index = 0; index < listed.size(); ++index) {
        AnswerWhenDue();
        // A zero byte would cut the path short: it would watch another file.
        const bool holdsZeroByte = listed[index].find('\0') != std::string::npos;
        auto* entry = new WatchEntry;
        if (!holdsZeroByte && InitEntryUnread(*entry, listed[index])) {
            entries[index] = entry;
        } else {
            delete entry;
        }
    }
    return entries;
}

// The first stamps of all entries, read together, so that a slow mount costs the load its
// slowest answer.
void ReadFirstStampsOf(std::vector<WatchEntry*> entries) {
    std::erase(entries, nullptr);
    ReadFirstStamps(entries);
}

// The list as "FILES" gives it, its first stamps and the start-up pass.
void LoadListedEntries(HWND mainWindow) {
    // Nobody else's change can come between the keys of one load: one look at the file will do.
    ProfileLoadScope load;
    LookAtMountTable();
    const std::vector<std::string> listed = ReadListedFiles();
    AnsweringWindowSystem = AnyOnSlowMount(listed);
    AnswerWhenDue();
    const std::vector<WatchEntry*> entries = EntriesOfListedPaths(listed);
    ReadFirstStampsOf(entries);
    AnswerWhenDue();
    // Every new group goes to the head, so loading from the last key down leaves key "0" at
    // the head: the list, the rows and the next rewrite of "FILES" keep the file's order. A long
    // list keeps the window answering between its rows.
    for (std::size_t index = listed.size(); index-- > 0;) {
        AnswerWhenDue();
        NoteHeldListedPath(listed[index]);
        if (entries[index] == nullptr || !AddWatchEntry(mainWindow, entries[index], FALSE)) {
            KeptListedPaths.push_back(listed[index]);
        }
    }
    AnsweringWindowSystem = false;
    std::reverse(KeptListedPaths.begin(), KeptListedPaths.end());
    // A copy that starts paused makes no pass; resuming takes the stamps as they are then.
    if (WatchingPausedOn == 0) {
        ScanWatchList(mainWindow, TRUE);
    }
}

}  // namespace

void LoadWatchList(HWND mainWindow) {
    LoadListedEntries(mainWindow);
    // What the load needed only for the moment (each listed path read whole, arrays that grew
    // while it read) lies between the records it keeps, where the heap cannot shrink by itself.
    ReturnFreeHeapPages();
}
