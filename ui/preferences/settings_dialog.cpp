// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preferences/settings_dialog.h"

#include <string>

#include "platform/dialog/dialog_box.h"
#include "platform/dialog/dialog_items.h"
#include "platform/profile/profile.h"
#include "platform/window/user.h"
#include "scan/scan_timer.h"
#include "store/preference_names.h"
#include "store/preferences.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

// Opening the dialog takes the interval from the file again, even when it is then cancelled.
void ShowStoredInterval(HWND dialog) {
    ScanIntervalSeconds = GetPrivateProfileInt(kPreferencesSection, kTimeKey,
                                               kDefaultScanIntervalSeconds, kPreferencesFile);
    SetDlgItemInt(dialog, IDC_SETTINGS_SECONDS, ScanIntervalSeconds, FALSE);
}

// There is no range check: 0 is stored like any other number, and the new interval counts
// from now, so the next scan comes one full interval later.
void TakeTypedInterval(HWND dialog) {
    BOOL translated = FALSE;  // not consulted: text that is no number gives 0
    const UINT seconds = GetDlgItemInt(dialog, IDC_SETTINGS_SECONDS, &translated, FALSE);
    ScanIntervalSeconds = seconds;
    WritePrivateProfileString(kPreferencesSection, kTimeKey, std::to_string(seconds).c_str(),
                              kPreferencesFile);
    StopScanTimer(MainWindow);
    StartScanTimer(MainWindow);
    EndDialog(dialog, IDOK);
}

}  // namespace

BOOL SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    if (message == WM_INITDIALOG) {
        ShowStoredInterval(dialog);
        return TRUE;  // the focus goes to the first tab stop, the edit
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    if (wParam == IDOK) {
        TakeTypedInterval(dialog);
    } else if (wParam == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
}
