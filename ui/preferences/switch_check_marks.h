// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check marks of the preference switches in the main window's menu.

#include "platform/types.h"

/// Makes the item of the command a string item with its text, checked when on is not 0.
void ShowSwitchCheckMark(HWND mainWindow, UINT command, const char* itemText, UINT on);
/// Sets the check marks from the switches as loaded, and Start at Login's from whether the
/// autostart entry exists. The menu resource has the marks on; from the start-up on they show
/// the stored switches.
void ShowPreferenceCheckMarks(HWND mainWindow);
