#include "ui/entry_commands/test_entry.h"

#include "core/watch_list.h"
#include "launch/launch_entry.h"
#include "platform/window/user.h"
#include "ui/entry_commands/selected_row.h"

void TestSelectedEntry(HWND mainWindow) {
    const int row = SelectedRowOrComplain(mainWindow);
    if (row == LB_ERR) {
        return;
    }
    // A launch as a change would make it; the stamp, the row and the section stay as they
    // were, so the next scan sees no change.
    const WatchEntry* entry = FindEntryByIndex(row);
    if (entry != nullptr) {
        LaunchEntry(mainWindow, *entry);
    }
}
