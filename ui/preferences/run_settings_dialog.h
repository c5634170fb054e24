// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Timer settings: the "SETTINGS" dialog run over the main window.

#include "platform/types.h"

/// Timer Settings (IDM_TIMER_SETTINGS): the "SETTINGS" dialog, whose OK writes "Time" and restarts
/// the scan timer. It runs with no instance, so its template is found in the registered resource
/// script.
int RunSettingsDialog(HWND mainWindow);
