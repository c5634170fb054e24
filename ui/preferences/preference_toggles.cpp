// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preferences/preference_toggles.h"

#include "scan/instant_checks.h"
#include "store/preferences.h"
#include "ui/preferences/pause_watching.h"
#include "ui/preferences/switch_check_marks.h"
#include "ui/resource_script.h"

namespace {

// The mark shows the new state; both switches are saved whichever one changed.
void ToggleSwitch(HWND mainWindow, UINT& value, UINT command, const char* itemText) {
    const UINT toggled = value != 0 ? 0 : 1;
    ShowSwitchCheckMark(mainWindow, command, itemText, toggled);
    value = toggled;
    SavePreferences();
}

}  // namespace

void ToggleAssociationWarning(HWND mainWindow) {
    ToggleSwitch(mainWindow, AssociationWarningOn, IDM_ASSOCIATION_WARNING,
                 kAssociationWarningItemText);
}

void ToggleHideIcon(HWND mainWindow) {
    ToggleSwitch(mainWindow, HideIconOn, IDM_HIDE_ICON, kHideIconItemText);
}

// Saved alone: the two switches above are written only when one of them is toggled.
void ToggleInstantReaction(HWND mainWindow) {
    InstantReactionOn = InstantReactionOn != 0 ? 0 : 1;
    ShowSwitchCheckMark(mainWindow, IDM_INSTANT_REACTION, kInstantReactionItemText,
                        InstantReactionOn);
    SaveInstantPreference();
    if (InstantReactionOn != 0) {
        FollowWatchedDirectories(mainWindow);
    } else {
        StopFollowingDirectories();
    }
}

void TogglePauseWatching(HWND mainWindow) {
    SetWatchingPaused(mainWindow, WatchingPausedOn == 0);
}
