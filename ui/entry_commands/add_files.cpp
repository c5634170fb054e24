// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_commands/add_files.h"

#include <string>

#include "core/watch_entry.h"
#include "platform/text/command_words.h"
#include "platform/window/user.h"
#include "ui/entry_commands/browse_for_file.h"
#include "ui/entry_commands/check_path.h"
#include "ui/entry_commands/insert_group.h"
#include "ui/entry_commands/path_refusal.h"
#include "ui/entry_commands/remove_entries.h"
#include "ui/entry_commands/selection_text.h"

namespace {

// One chosen file becomes a group of its own. It goes through its no-association warning
// (inside InsertGroup) before its path warning; Cancel in either removes it again.
void AddChosenFile(HWND mainWindow, const std::string& path) {
    if (!PathFitsEntry(path)) {
        ShowPathCannotBeWatched(mainWindow, path);
        return;
    }
    const BOOL kept = AddWatchFile(mainWindow, path.c_str(), TRUE);
    // The whole path is the file's one word, blanks and all.
    if (!CheckPath(mainWindow, QuoteCommandWord(path).c_str()) && kept) {
        RemoveSelectedEntry(mainWindow, FALSE);  // the new entry: the selected row, row 0
    }
}

}  // namespace

void AddFilesFromBrowse(HWND mainWindow) {
    char selection[kSelectionSize] = "";
    if (BrowseForFile(mainWindow, selection) != 0) {
        MessageBox(mainWindow, "Error - To many files selected at once", "Error",
                   MB_OK | MB_ICONSTOP);
        return;
    }
    if (selection[0] == '\0') {
        return;  // cancelled, or the dialog failed for another reason
    }
    const int names = CountSelectedNames(selection);
    if (names == 0) {
        AddChosenFile(mainWindow, CommandWordAt(selection, 0));
        return;
    }
    // In the order of the selection, so the file named last ends up in row 0.
    for (int k = 1; k <= names; ++k) {
        AddChosenFile(mainWindow, BuildSelectedPath(selection, k));
    }
}
