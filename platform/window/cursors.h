// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cursors and the mouse capture.

#include "platform/types.h"

extern const char* const IDC_ARROW;
extern const char* const IDC_WAIT;
/// A null instance loads a system cursor (IDC_ARROW, IDC_WAIT).
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
/// Gives the previous cursor. The wait cursor shows over the whole program.
HCURSOR SetCursor(HCURSOR cursor);
HWND SetCapture(HWND window);
void ReleaseCapture();
