// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wait cursor and the mouse capture around the start of a program.

#include "platform/types.h"

/// Gives the window the mouse capture and makes the system wait cursor current, keeping the
/// cursor that was current before. Always followed by RestoreCursor.
void ShowBusyCursor(HWND window);

/// Makes the kept cursor current again and releases the mouse capture.
void RestoreCursor();
