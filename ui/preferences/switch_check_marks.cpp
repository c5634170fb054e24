// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preferences/switch_check_marks.h"

#include "platform/window/user.h"
#include "services/desktop/autostart_entry.h"
#include "store/preferences.h"
#include "ui/resource_script.h"

void ShowSwitchCheckMark(HWND mainWindow, UINT command, const char* itemText, UINT on) {
    const UINT checkMark = on != 0 ? MF_CHECKED : MF_UNCHECKED;
    ModifyMenu(GetMenu(mainWindow), command, MF_BYCOMMAND | MF_STRING | checkMark, command,
               itemText);
}

void ShowPreferenceCheckMarks(HWND mainWindow) {
    ShowSwitchCheckMark(mainWindow, IDM_ASSOCIATION_WARNING, kAssociationWarningItemText,
                        AssociationWarningOn);
    ShowSwitchCheckMark(mainWindow, IDM_HIDE_ICON, kHideIconItemText, HideIconOn);
    ShowSwitchCheckMark(mainWindow, IDM_INSTANT_REACTION, kInstantReactionItemText,
                        InstantReactionOn);
    ShowSwitchCheckMark(mainWindow, IDM_PAUSE_WATCHING, kPauseWatchingItemText, WatchingPausedOn);
    // Not a key of the profile: the desktop's autostart folder holds this one.
    ShowSwitchCheckMark(mainWindow, IDM_START_AT_LOGIN, kStartAtLoginItemText,
                        AutostartEntryExists() ? 1 : 0);
}
