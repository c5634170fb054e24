// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preferences/start_at_login.h"

#include <string>

#include "platform/window/user.h"
#include "services/desktop/autostart_entry.h"
#include "ui/preferences/switch_check_marks.h"
#include "ui/resource_script.h"

void ToggleStartAtLogin(HWND mainWindow) {
    // The file decides, not the mark: it may have been written or removed since the mark was
    // set.
    const std::string failure = AutostartEntryExists()
                                    ? RemoveAutostartEntry()
                                    : WriteAutostartEntry(kStartAtLoginCommandLine);
    ShowSwitchCheckMark(mainWindow, IDM_START_AT_LOGIN, kStartAtLoginItemText,
                        AutostartEntryExists() ? 1 : 0);
    if (!failure.empty()) {
        const std::string text = "Ondrel could not change how it starts at login: " + failure + ".";
        MessageBox(mainWindow, text.c_str(), "Start at Login", MB_OK | MB_ICONEXCLAMATION);
    }
}
