/*
 * Sets or clears a menu item's check mark by replacing the whole item, which is why its text and
 * command are passed again.
 */
#include "store/switch_check_marks.h"

#include "platform/user.h"

void ShowSwitchCheckMark(HWND mainWindow, UINT command, const char* itemText, UINT on) {
    const UINT checkMark = on != 0 ? MF_CHECKED : MF_UNCHECKED;
    ModifyMenu(GetMenu(mainWindow), command, MF_BYCOMMAND | MF_STRING | checkMark, command,
               itemText);
}
