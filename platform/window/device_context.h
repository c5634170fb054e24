#pragma once
// Drawing on a window outside its painting: what is drawn stays until drawn over, and drawing
// never sends WM_PAINT to the window's procedure.

#include "platform/gdi/gdi.h"
#include "platform/types.h"
#include "platform/window/user.h"

BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ScreenToClient(HWND window, POINT* point);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
