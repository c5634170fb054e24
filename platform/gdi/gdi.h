#pragma once
// Colours and brushes.

#include "platform/types.h"

using COLORREF = DWORD;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_BTNFACE = 15;  // the background of dialogs and buttons
constexpr int WHITE_BRUSH = 0;

COLORREF GetSysColor(int index);
HBRUSH CreateSolidBrush(COLORREF color);
/// Stock objects are never deleted.
HBRUSH GetStockObject(int object);
BOOL DeleteObject(HBRUSH brush);
