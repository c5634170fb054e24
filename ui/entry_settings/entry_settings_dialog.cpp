// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_settings/entry_settings_dialog.h"

#include "core/watch_list.h"
#include "platform/dialog/dialog_box.h"
#include "platform/window/user.h"
#include "store/entry_sections.h"
#include "ui/entry_settings/entry_settings_procedure.h"
#include "ui/entry_settings/entry_settings_state.h"
#include "ui/main_window/program_windows.h"

void EditSelectedEntry(HWND mainWindow) {
    const LRESULT row = SendMessage(EntryListBox, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR) {
        MessageBox(mainWindow, "No file selected!", "ERROR", MB_OK);
        return;
    }
    WatchEntry* entry = FindEntryByIndex(static_cast<int>(row));
    if (entry == nullptr) {
        return;
    }
    EditEntrySettings(mainWindow, entry);
    // Also after Cancel: the section gets what the dialog left in the entry.
    SaveEntrySection(*entry);
}

void EditEntrySettings(HWND owner, WatchEntry* entry) {
    const int result = DialogBoxParam(InstanceHandle, "ODL_FILESETTINGS_DLG", owner,
                                      EntrySettingsDlgProc, reinterpret_cast<LPARAM>(entry));
    EditedEntry = nullptr;
    if (result == -1) {
        MessageBox(owner, "Unable to create Dialog Box ODL_DLG_FILESETTINGS", "ERROR!", MB_OK);
    }
}
