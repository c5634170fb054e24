// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_commands/selected_row.h"

#include "platform/window/user.h"
#include "ui/main_window/program_windows.h"

int SelectedRowOrComplain(HWND mainWindow) {
    const LRESULT row = SendMessage(EntryListBox, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR) {
        MessageBeep(0);
        MessageBox(mainWindow, "No file selected!", "ERROR", MB_OK | MB_ICONSTOP);
    }
    return static_cast<int>(row);
}
