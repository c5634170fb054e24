#include "ui/switch_check_marks.h"

#include "platform/window/user.h"
#include "store/preferences.h"

void ShowSwitchCheckMark(HWND mainWindow, UINT command, const char* itemText, UINT on) {
    const UINT checkMark = on != 0 ? MF_CHECKED : MF_UNCHECKED;
    // ModifyMenu replaces the whole item, so its id and text are given again.
    ModifyMenu(GetMenu(mainWindow), command, MF_BYCOMMAND | MF_STRING | checkMark, command,
               itemText);
}

void ShowPreferenceCheckMarks(HWND mainWindow) {
    ShowSwitchCheckMark(mainWindow, kAssociationWarningCommand, kAssociationWarningItemText,
                        AssociationWarningOn);
    ShowSwitchCheckMark(mainWindow, kHideIconCommand, kHideIconItemText, HideIconOn);
}
