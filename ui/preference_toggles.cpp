#include "store/preferences.h"
#include "ui/resource_script.h"
#include "ui/switch_check_marks.h"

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
