// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the preferences from the profile at start-up, with the check of the version mark.

#include "platform/types.h"

/// Reads the preferences and checks the version mark against VersionText (a mismatch is
/// reported in a box owned by the main window). Called once at start-up; the start-up then
/// shows the switches as check marks (ShowPreferenceCheckMarks).
void LoadPreferences(HWND mainWindow);
