#pragma once
// The timer settings dialog ("SETTINGS"): the scan interval in seconds.

#include "platform/types.h"

/// The dialog template's name and the id of its edit for the number of seconds.
inline constexpr const char* kSettingsDialogName = "SETTINGS";
inline constexpr int kSecondsEditId = 201;

/// The dialog procedure: shows "Time" from the profile file; OK stores the number typed
/// (0 for text that is no unsigned 16-bit number), writes "Time" and restarts the scan timer
/// of MainWindow; Cancel writes nothing. TRUE for WM_INITDIALOG and every WM_COMMAND.
BOOL SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
