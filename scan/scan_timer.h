// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scan timer: timer 102 of the main window, whose every tick runs one periodic pass.

#include "platform/types.h"

/// The id of the scan timer.
inline constexpr UINT kScanTimerId = 102;

/// Sets timer 102 to tick every ScanIntervalSeconds seconds. Gives its id, or 0 when no timer
/// could be made: then the "Maximum Timers Exceeded" box is shown and the quit message posted.
UINT StartScanTimer(HWND mainWindow);

/// Kills timer 102: no pass runs until StartScanTimer sets it again.
void StopScanTimer(HWND mainWindow);
