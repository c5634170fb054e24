// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_commands/insert_group.h"

#include <string>
#include <unordered_map>

#include "core/pass_copy.h"
#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_list.h"
#include "platform/window/user.h"
#include "scan/entry_reading.h"
#include "store/entry_sections.h"
#include "ui/entry_commands/association_warning.h"
#include "ui/entry_commands/remove_entries.h"
#include "ui/main_window/program_windows.h"
#include "ui/main_window/repaint.h"

namespace {

// The new group's entries join the list one at a time, each when its row goes in, so that a
// scan that runs inside a no-association warning finds the list and the rows in step.
struct Joining {
    WatchGroup* group;       // the group in the list, or none until an entry joins it
    WatchGroup* spareGroup;  // the caller's group record, until it is linked in
    WatchEntry* lastEntry;   // the group's last entry in the list
};

void JoinList(Joining& joining, WatchEntry* entry) {
    entry->nextEntry = nullptr;
    if (joining.group == nullptr) {
        joining.group = joining.spareGroup != nullptr ? joining.spareGroup : new WatchGroup;
        joining.spareGroup = nullptr;
        joining.group->firstEntry = entry;
        joining.group->nextGroup = WatchList;
        WatchList = joining.group;
    } else {
        joining.lastEntry->nextEntry = entry;
    }
    joining.lastEntry = entry;
    MarkPassCopyStale();
}

// How many entries of the list watch each path. Asked once for each new entry, so that a group
// of many files costs a look-up a file, where a walk of the list for each made it quadratic.
using ListedPaths = std::unordered_map<std::string, int>;

ListedPaths CountListedPaths() {
    ListedPaths listed;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        ++listed[std::string(FieldText(walk.entry->watchedPath))];
    }
    return listed;
}

void ShowRow(const std::string& line, int row) {
    SendMessage(EntryListBox, LB_INSERTSTRING, static_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(line.c_str()));
    SendMessage(EntryListBox, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

// The lookup asks about the command line while the message names the watched path; for a new
// entry the command line is the path (quoted when it holds a blank).
bool UserDropsUnassociated(HWND mainWindow, const WatchEntry& entry) {
    return CancelledForNoAssociation(mainWindow, entry, entry.watchedPath);
}

// The entry is the selected row; removing it releases the group when it was its only entry.
void DropLastEntry(HWND mainWindow, Joining& joining, WatchEntry* entryBefore) {
    const bool onlyEntry = joining.group->firstEntry == joining.lastEntry;
    RemoveSelectedEntry(mainWindow, FALSE);
    if (onlyEntry) {
        joining.group = nullptr;
    }
    joining.lastEntry = entryBefore;
}

}  // namespace

int InsertGroup(HWND mainWindow, WatchGroup* group, BOOL saveEntries) {
    WatchEntry* waiting = group->firstEntry;  // the entries that have no row yet
    group->firstEntry = nullptr;
    Joining joining{nullptr, group, nullptr};
    // Only saving asks whether a path is listed already.
    ListedPaths listed = saveEntries ? CountListedPaths() : ListedPaths{};
    int row = 0;
    while (waiting != nullptr) {
        WatchEntry* entry = waiting;
        waiting = entry->nextEntry;
        const std::string line = FormatListLine(*entry);
        int notCounted = 0;
        int& entriesOfPath =
            saveEntries ? listed[std::string(FieldText(entry->watchedPath))] : notCounted;
        // Entries of one path share its section: a new entry for a path already in the list
        // takes the section as it stands, as the start-up load does, and writes nothing over it.
        // So does a new entry for a path whose section the user or another copy wrote.
        if (saveEntries && entriesOfPath == 0 && !HasEntrySection(entry->watchedPath)) {
            SaveEntrySection(*entry);
        } else {
            LoadEntrySection(*entry);
        }
        WatchEntry* entryBefore = joining.lastEntry;
        JoinList(joining, entry);
        ++entriesOfPath;
        ShowRow(line, row);
        if (saveEntries && UserDropsUnassociated(mainWindow, *entry)) {
            // The next entry takes the removed one's row.
            DropLastEntry(mainWindow, joining, entryBefore);
            --entriesOfPath;
        } else {
            ++row;
        }
    }
    delete joining.spareGroup;  // no entry ever joined it
    if (saveEntries) {
        SaveFileList();
    }
    RepaintMainWindow(mainWindow);
    return row;
}

BOOL AddWatchFile(HWND mainWindow, const char* path, BOOL saveEntries) {
    auto* entry = new WatchEntry;
    if (!InitEntryUnread(*entry, path)) {
        delete entry;
        return FALSE;
    }
    ReadFirstStamps({entry});
    return AddWatchEntry(mainWindow, entry, saveEntries);
}

BOOL AddWatchEntry(HWND mainWindow, WatchEntry* entry, BOOL saveEntries) {
    auto* group = new WatchGroup;
    group->firstEntry = entry;
    return InsertGroup(mainWindow, group, saveEntries) > 0 ? TRUE : FALSE;
}
