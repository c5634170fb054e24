// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/main_commands.h"

#include <cstdint>

#include "platform/window/user.h"
#include "store/preferences.h"
#include "ui/entry_commands/add_files.h"
#include "ui/entry_commands/remove_entries.h"
#include "ui/entry_commands/test_entry.h"
#include "ui/entry_settings/entry_settings_dialog.h"
#include "ui/help_file.h"
#include "ui/history/launch_history.h"
#include "ui/launch_options/launch_options_dialog.h"
#include "ui/main_window/about_box.h"
#include "ui/preferences/preference_toggles.h"
#include "ui/preferences/run_settings_dialog.h"
#include "ui/preferences/start_at_login.h"
#include "ui/resource_script.h"

namespace {

// The search asks with an empty key, so the help viewer opens its search with nothing typed.
void SearchHelp(HWND window) {
    static const char kNoKey[] = "";
    WinHelp(window, kHelpFile, HELP_PARTIALKEY, reinterpret_cast<std::uintptr_t>(kNoKey));
}

}  // namespace

void RunMainCommand(HWND window, WPARAM command, LPARAM lParam) {
    // Menu commands carry notification 0 and accelerators 1, so only the list box comes here.
    if (HIWORD(static_cast<std::uintptr_t>(lParam)) == LBN_DBLCLK) {
        EditSelectedEntry(window);
    }
    switch (command) {
        case IDM_ABOUT:
            ShowAboutBox(window);
            break;
        case IDM_EDIT_SETTINGS:
            EditSelectedEntry(window);
            break;
        case IDM_REMOVE_FILE:
            RemoveSelectedEntry(window, TRUE);
            break;
        case IDM_REMOVE_ALL:
            RemoveAllEntries(window);
            break;
        case IDM_TIMER_SETTINGS:
            RunSettingsDialog(window);
            break;
        case IDM_HELP_CONTENTS:
            WinHelp(window, kHelpFile, HELP_CONTENTS, 0);
            break;
        case IDM_HELP_SEARCH:
            SearchHelp(window);
            break;
        case IDM_HELP_ON_HELP:
            WinHelp(window, kHelpFile, HELP_HELPONHELP, 0);
            break;
        case IDM_ADD_FILE:
            AddFilesFromBrowse(window);
            break;
        case IDM_EXIT:
            // Exit takes the same path as closing the window.
            PostMessage(window, WM_CLOSE, 0, 0);
            break;
        case IDM_TEST_ENTRY:
            TestSelectedEntry(window);
            break;
        case IDM_ASSOCIATION_WARNING:
            ToggleAssociationWarning(window);
            break;
        case IDM_HIDE_ICON:
            ToggleHideIcon(window);
            break;
        case IDM_INSTANT_REACTION:
            ToggleInstantReaction(window);
            break;
        case IDM_PAUSE_WATCHING:
            TogglePauseWatching(window);
            break;
        case IDM_START_AT_LOGIN:
            ToggleStartAtLogin(window);
            break;
        case IDM_LAUNCH_HISTORY:
            ShowLaunchHistory(window);
            break;
        case IDM_LAUNCH_OPTIONS:
            EditSelectedLaunchOptions(window);
            break;
        default:
            break;
    }
}
