// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_settings/entry_settings_procedure.h"

#include "ui/entry_settings/entry_icon.h"
#include "ui/entry_settings/entry_settings_browse.h"
#include "ui/entry_settings/entry_settings_ok.h"

#include <cstdint>
#include <cstring>

#include "core/text_field.h"
#include "platform/dialog/dialog_box.h"
#include "platform/dialog/dialog_items.h"
#include "platform/window/user.h"
#include "ui/entry_settings/entry_settings_state.h"
#include "ui/help_file.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

WatchEntry* EditedEntry = nullptr;
EntrySettingsBackup EntryBackup;

namespace {

constexpr int kMaximized = 2;
constexpr const char* kRunModeNames[] = {"Normal", "Minimized", "Maximized"};

void KeepBackup(const WatchEntry& entry) {
    CopyToField(EntryBackup.watchedPath, FieldText(entry.watchedPath));
    CopyToField(EntryBackup.workDir, FieldText(entry.workDir));
    CopyToField(EntryBackup.commandLine, FieldText(entry.commandLine));
    EntryBackup.runMode = entry.runMode;
    EntryBackup.background = entry.background;
}

// A maximized program always takes the focus, so Background does not apply to it.
void ClearBackgroundForMaximized(HWND dialog, WatchEntry& entry) {
    entry.background = 0;
    CheckDlgButton(dialog, IDC_BACKGROUND, BST_UNCHECKED);
    EnableWindow(GetDlgItem(dialog, IDC_BACKGROUND), FALSE);
}

void OpenEntrySettings(HWND dialog, WatchEntry* entry) {
    EditedEntry = entry;
    KeepBackup(*entry);
    SetDlgItemText(dialog, IDC_WATCHED_FILE, entry->watchedPath);
    SetDlgItemText(dialog, IDC_COMMAND_LINE, entry->commandLine);
    SetDlgItemText(dialog, IDC_WORKDIR, entry->workDir);
    CheckDlgButton(dialog, IDC_TRACK,
                   std::strcmp(entry->track, "1") == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_BACKGROUND, entry->background != 0 ? BST_CHECKED : BST_UNCHECKED);
    for (const char* name : kRunModeNames) {
        SendDlgItemMessage(dialog, IDC_RUNMODE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    // A run mode outside 0 to 2 leaves nothing selected.
    SendDlgItemMessage(dialog, IDC_RUNMODE, CB_SETCURSEL,
                       static_cast<WPARAM>(static_cast<std::intptr_t>(entry->runMode)), 0);
    if (entry->runMode == kMaximized) {
        ClearBackgroundForMaximized(dialog, *entry);
    }
}

// Only the field that changed is looked at, not the other of the two.
void EnableOkForField(HWND dialog, int field) {
    char text[kEntryTextSize] = {};
    GetDlgItemText(dialog, field, text, sizeof text);
    EnableWindow(GetDlgItem(dialog, IDOK), text[0] != '\0' ? TRUE : FALSE);
}

void TakeRunMode(HWND dialog, WatchEntry& entry) {
    entry.runMode =
        static_cast<std::int16_t>(SendDlgItemMessage(dialog, IDC_RUNMODE, CB_GETCURSEL, 0, 0));
    if (entry.runMode == kMaximized) {
        ClearBackgroundForMaximized(dialog, entry);
    } else {
        EnableWindow(GetDlgItem(dialog, IDC_BACKGROUND), TRUE);
    }
}

void ShowEntrySettingsHelp() {
    WinHelp(MainWindow, kHelpFile, HELP_PARTIALKEY,
            reinterpret_cast<std::uintptr_t>(kEntrySettingsHelpKey));
}

// The procedure goes by the control id alone: every notification of a control runs its handler.
void RunEntrySettingsCommand(HWND dialog, WPARAM command) {
    if (EditedEntry == nullptr) {
        return;
    }
    WatchEntry& entry = *EditedEntry;
    switch (command) {
        case IDC_WATCHED_FILE:
        case IDC_COMMAND_LINE:
            EnableOkForField(dialog, static_cast<int>(command));
            break;
        case IDC_RUNMODE:
            TakeRunMode(dialog, entry);
            break;
        case IDC_BROWSE:
            BrowseForCommandLine(dialog, entry);
            break;
        case IDC_HELP:
            ShowEntrySettingsHelp();
            break;
        case kDrawEntryIconCommand:
            DrawEntryIcon(dialog, entry);
            break;
        case IDOK:
            AcceptEntrySettings(dialog, entry);
            break;
        case IDCANCEL:
            CancelEntrySettings(dialog, entry);
            break;
        default:
            break;
    }
}

}  // namespace

BOOL EntrySettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OpenEntrySettings(dialog, reinterpret_cast<WatchEntry*>(lParam));
            return FALSE;
        case WM_PAINT:
            // The dialog paints itself as usual; the icon is drawn over it afterwards, on a
            // layer that repainting leaves alone, so this never loops.
            PostMessage(dialog, WM_COMMAND, kDrawEntryIconCommand, 0);
            return FALSE;
        case WM_COMMAND:
            RunEntrySettingsCommand(dialog, wParam);
            return TRUE;
        default:
            return FALSE;
    }
}
