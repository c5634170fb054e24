#pragma once
// Timer settings: the "SETTINGS" dialog run over the main window.

#include "platform/types.h"

/// Timer Settings (IDM_TIMER_SETTINGS): the "SETTINGS" dialog, whose OK writes "Time" and restarts
/// the scan timer.
int RunSettingsDialog(HWND mainWindow);
