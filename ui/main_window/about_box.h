// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: the program's name and version.

#include "platform/types.h"

/// Runs the "ABOUT" dialog modally over the owner until OK (or Enter, Escape, its close
/// button) ends it.
void ShowAboutBox(HWND owner);

/// The About box's dialog procedure: fills in the name and "Version " with VersionText.
BOOL AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
