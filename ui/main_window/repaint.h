// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bringing the main window up to date after its rows changed.

#include "platform/types.h"

/// Invalidates the whole client area (erased) and paints it at once.
void RepaintMainWindow(HWND mainWindow);
