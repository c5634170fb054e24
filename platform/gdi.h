#pragma once
// Drawing on a window outside its painting: what is drawn stays until drawn over, and drawing
// never sends WM_PAINT to the window's procedure.

#include "platform/types.h"
#include "platform/user.h"

using COLORREF = DWORD;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_BTNFACE = 15;  // the background of dialogs and buttons
constexpr int WHITE_BRUSH = 0;

BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ScreenToClient(HWND window, POINT* point);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
COLORREF GetSysColor(int index);
HBRUSH CreateSolidBrush(COLORREF color);
/// Stock objects are never deleted.
HBRUSH GetStockObject(int object);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
BOOL DeleteObject(HBRUSH brush);
