// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_commands/remove_entries.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/text_field.h"
#include "core/watch_list.h"
#include "platform/window/user.h"
#include "store/entry_sections.h"
#include "store/kept_listed_paths.h"
#include "ui/entry_commands/free_group_chain.h"
#include "ui/entry_commands/selected_row.h"
#include "ui/main_window/program_windows.h"
#include "ui/main_window/repaint.h"

namespace {

bool ConfirmRemoval(HWND mainWindow, std::string_view path) {
    const std::string question = "Are you sure you want to remove " + std::string(path);
    return MessageBox(mainWindow, question.c_str(), "Ondrel",
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

void RemoveSelectedEntry(HWND mainWindow, BOOL ask) {
    const int row = SelectedRowOrComplain(mainWindow);
    if (row == LB_ERR) {
        return;
    }
    WatchEntry* entry = FindEntryByIndex(row);
    if (entry == nullptr) {
        return;
    }
    // A scan inside the question changes stamps and row texts only, never the list.
    if (ask && !ConfirmRemoval(mainWindow, FieldText(entry->watchedPath))) {
        return;
    }
    SendMessage(EntryListBox, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    // Two entries may watch one path and share its section: it stays while another holds it.
    if (!AnotherEntryWatchesPath(*entry)) {
        DeleteEntrySection(entry->watchedPath);
    }
    RemoveEntryAt(entry, row);
    SaveFileList();
    // The row that followed now holds the next entry; past the end nothing is selected.
    SendMessage(EntryListBox, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    RepaintMainWindow(mainWindow);
}

int RemoveEntriesOfPath(HWND mainWindow, std::string_view path) {
    // The rows are found in one walk and taken from the last, so that each row found still
    // holds its entry when its turn comes.
    std::vector<int> rows;
    int row = 0;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk), ++row) {
        if (FieldText(walk.entry->watchedPath) == path) {
            rows.push_back(row);
        }
    }
    for (auto each = rows.rbegin(); each != rows.rend(); ++each) {
        WatchEntry* entry = FindEntryByIndex(*each);
        SendMessage(EntryListBox, LB_DELETESTRING, static_cast<WPARAM>(*each), 0);
        if (!AnotherEntryWatchesPath(*entry)) {
            DeleteEntrySection(entry->watchedPath);
        }
        RemoveEntryAt(entry, *each);
    }
    if (!rows.empty()) {
        SaveFileList();
        RepaintMainWindow(mainWindow);
    }
    return static_cast<int>(rows.size());
}

void RemoveAllEntries(HWND mainWindow) {
    // Asked even when the list is empty.
    if (MessageBox(mainWindow, "Are you sure you want to remove all files?", "Ondrel",
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        return;
    }
    FreeGroupChain(WatchList, TRUE);
    WatchList = nullptr;
    SendMessage(EntryListBox, LB_RESETCONTENT, 0, 0);
    // Paths listed without an entry go too, so that "FILES" ends up without keys.
    ForgetKeptListedPaths();
    SaveFileList();
    RepaintMainWindow(mainWindow);
}
