// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mouse capture and the wait cursor as the rest of the window layer sees them.

#include "platform/types.h"

struct CursorState {
    HCURSOR current = nullptr;  // what SetCursor set last
    bool waitShown = false;     // the wait cursor shows over the whole program
    HWND capture = nullptr;     // the window that holds the capture, or null
};

/// The program's one cursor state.
CursorState& CursorAndCapture();
/// Releases the capture when the window holds it (it is being destroyed).
void ForgetCapture(HWND window);
