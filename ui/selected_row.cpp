#include "ui/selected_row.h"

#include "core/program_windows.h"
#include "platform/user.h"

int SelectedRowOrComplain(HWND mainWindow) {
    const LRESULT row = SendMessage(EntryListBox, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR) {
        MessageBeep(0);
        MessageBox(mainWindow, "No file selected!", "ERROR", MB_OK | MB_ICONSTOP);
    }
    return static_cast<int>(row);
}
