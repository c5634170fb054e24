// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/launch_options/launch_options_dialog.h"

#include <cstdint>
#include <string>

#include "core/content_prints.h"
#include "core/watch_entry.h"
#include "core/watch_list.h"
#include "platform/dialog/dialog_box.h"
#include "platform/dialog/dialog_items.h"
#include "platform/window/user.h"
#include "store/entry_sections.h"
#include "ui/entry_commands/selected_row.h"
#include "ui/help_file.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

// In the order of the policies' numbers.
constexpr const char* kBusyPolicyNames[] = {
    "Start another launch",
    "Queue one launch for after it",
    "Stop it, then launch",
    "Skip the change",
};

// The entry of the dialog that is open; its dialogs are modal, so there is one at a time.
WatchEntry* optionsEntry = nullptr;

// Puts the entry's values into the controls. The drop-down list is filled first, because
// CB_SETCURSEL can only pick a row that exists; the policy's number serves as the row index, which
// holds while kBusyPolicyNames keeps that order.
void ShowOptions(HWND dialog, const WatchEntry& entry) {
    SetDlgItemText(dialog, IDC_OPTIONS_FILE, entry.watchedPath);
    for (const char* name : kBusyPolicyNames) {
        SendDlgItemMessage(dialog, IDC_BUSY_POLICY, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(name));
    }
    SendDlgItemMessage(dialog, IDC_BUSY_POLICY, CB_SETCURSEL, static_cast<WPARAM>(entry.busy), 0);
    SetDlgItemInt(dialog, IDC_GRACE_SECONDS, entry.graceSeconds, FALSE);
    CheckDlgButton(dialog, IDC_CONTENT_ONLY, entry.contentOnly ? BST_CHECKED : BST_UNCHECKED);
}

// False, with the box said and the field focused, for a grace that is no whole number of
// seconds from 0 to the most.
bool TypedGrace(HWND dialog, std::uint16_t& seconds) {
    // The FALSE flag asks for an unsigned number, so a minus sign, an empty field or other text
    // leaves translated FALSE. With a most of 600, a typed 601 translates but is refused; 0 and
    // 600 pass.
    BOOL translated = FALSE;
    const UINT typed = GetDlgItemInt(dialog, IDC_GRACE_SECONDS, &translated, FALSE);
    if (translated == FALSE || typed > kMostGraceSeconds) {
        const std::string text = "\"Seconds before a stop kills\" takes a whole number from 0 to " +
                                 std::to_string(kMostGraceSeconds) +
                                 ". Correct it, or choose Cancel to keep the options as they were.";
        MessageBox(dialog, text.c_str(), "Launch Options", MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dialog, IDC_GRACE_SECONDS));
        return false;
    }
    seconds = static_cast<std::uint16_t>(typed);
    return true;
}

// The grace is checked before anything is written, so a refusal leaves the entry as it was and the
// dialog open. Only then are the three values taken and saved and the dialog ended.
void TakeOptions(HWND dialog, WatchEntry& entry) {
    std::uint16_t grace = 0;
    if (!TypedGrace(dialog, grace)) {
        return;
    }
    const LRESULT chosen = SendDlgItemMessage(dialog, IDC_BUSY_POLICY, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives CB_ERR, which is negative, when no row is chosen; the entry then keeps
    // the policy it had.
    if (chosen >= 0 && chosen <= static_cast<LRESULT>(BusyPolicy::kSkip)) {
        entry.busy = static_cast<BusyPolicy>(chosen);
    }
    entry.graceSeconds = grace;
    entry.contentOnly = IsDlgButtonChecked(dialog, IDC_CONTENT_ONLY) == BST_CHECKED;
    // A fingerprint held while off would be of some earlier content, not the last launched.
    if (!entry.contentOnly) {
        DropContentPrint(entry);
    }
    SaveLaunchOptions(entry);
    EndDialog(dialog, IDOK);
}

BOOL LaunchOptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        optionsEntry = reinterpret_cast<WatchEntry*>(lParam);
        ShowOptions(dialog, *optionsEntry);
        return TRUE;  // the focus goes to the first tab stop, the list
    }
    // Controls can send messages before WM_INITDIALOG has stored the entry; those, and messages
    // that are no command, go back as not handled.
    if (message != WM_COMMAND || optionsEntry == nullptr) {
        return FALSE;
    }
    switch (wParam) {
        case IDOK:
            TakeOptions(dialog, *optionsEntry);
            break;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            break;
        case IDC_OPTIONS_HELP:
            WinHelp(MainWindow, kHelpFile, HELP_PARTIALKEY,
                    reinterpret_cast<std::uintptr_t>(kLaunchOptionsHelpKey));
            break;
        default:
            break;
    }
    return TRUE;
}

}  // namespace

void EditSelectedLaunchOptions(HWND mainWindow) {
    const int row = SelectedRowOrComplain(mainWindow);
    if (row == LB_ERR) {
        return;
    }
    WatchEntry* entry = FindEntryByIndex(row);
    // When no entry is found for the row, no dialog opens.
    if (entry != nullptr) {
        RunLaunchOptionsDialog(mainWindow, *entry);
    }
}

// DialogBoxParam returns only once the dialog has ended, so entry must stay alive until then.
// optionsEntry is cleared afterwards, on failure too, so that it never points at an entry that may
// since have been removed.
int RunLaunchOptionsDialog(HWND owner, WatchEntry& entry) {
    const int result = DialogBoxParam(InstanceHandle, IDD_LAUNCH_OPTIONS, owner, LaunchOptionsProc,
                                      reinterpret_cast<LPARAM>(&entry));
    optionsEntry = nullptr;
    if (result == -1) {
        MessageBox(owner, "Unable to create the dialog box LAUNCH_OPTIONS", "ERROR!", MB_OK);
    }
    return result;
}
