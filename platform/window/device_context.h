// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing on a window outside its painting: what is drawn stays until drawn over, and drawing
// never sends WM_PAINT to the window's procedure.

#include "platform/gdi/gdi.h"
#include "platform/types.h"
#include "platform/window/user.h"

/// A top-level window's rectangle includes its frame.
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ScreenToClient(HWND window, POINT* point);
/// A context on the window's client area; null for no window (there is none for the screen).
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
