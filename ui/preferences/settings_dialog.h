// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timer settings dialog ("SETTINGS"): the scan interval in seconds.

#include "platform/types.h"

/// The dialog procedure: shows "Time" from the profile file; OK stores the number typed
/// (0 for text that is no unsigned 16-bit number), writes "Time" and restarts the scan timer
/// of MainWindow; Cancel writes nothing. TRUE for WM_INITDIALOG and every WM_COMMAND.
BOOL SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
