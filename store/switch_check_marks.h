#pragma once
// The check marks of the two preference switches in the main window's menu.

#include "platform/types.h"

/// The menu commands of the switches, and their item texts as the menu resource gives them.
inline constexpr UINT kAssociationWarningCommand = 113;
inline constexpr UINT kHideIconCommand = 114;
inline constexpr const char* kAssociationWarningItemText = "&Association Warning";
inline constexpr const char* kHideIconItemText = "&Hide Icon";

/// Makes the item of the command a string item with its text, checked when on is not 0.
void ShowSwitchCheckMark(HWND mainWindow, UINT command, const char* itemText, UINT on);
