// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/about_box.h"

#include <string>

#include "platform/dialog/dialog_box.h"
#include "platform/dialog/dialog_items.h"
#include "platform/window/user.h"
#include "store/version_text.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

void FillAboutBox(HWND dialog) {
    char name[64] = {};
    LoadString(InstanceHandle, IDS_PROGRAM_NAME, name, sizeof name);
    SetDlgItemText(dialog, IDC_ABOUT_NAME, name);
    SetDlgItemText(dialog, IDC_ABOUT_VERSION, (std::string("Version ") + VersionText).c_str());
}

}  // namespace

void ShowAboutBox(HWND owner) {
    DialogBox(InstanceHandle, "ABOUT", owner, AboutDlgProc);
}

BOOL AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
        case WM_INITDIALOG:
            FillAboutBox(dialog);
            return TRUE;
        case WM_COMMAND:
            // Escape and the close button end it too: the box has nothing to cancel.
            if (wParam == IDOK || wParam == IDCANCEL) {
                EndDialog(dialog, static_cast<int>(wParam));
            }
            return TRUE;
        default:
            return FALSE;
    }
}
