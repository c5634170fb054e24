// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preferences/run_settings_dialog.h"

#include "platform/dialog/dialog_box.h"
#include "platform/window/user.h"
#include "store/preferences.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/resource_script.h"

int RunSettingsDialog(HWND mainWindow) {
    // Templates are found in the registered resource script whatever the instance.
    const int result = DialogBox(nullptr, IDD_SETTINGS, mainWindow, SettingsDialogProc);
    if (result == -1) {
        MessageBox(mainWindow, IDD_SETTINGS, " Cannot Create Dialog Box", MB_SYSTEMMODAL);
    }
    return result;
}
