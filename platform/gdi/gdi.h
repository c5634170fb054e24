// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours and brushes.

#include "platform/types.h"

using COLORREF = DWORD;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_BTNFACE = 15;  // the background of dialogs and buttons
constexpr int WHITE_BRUSH = 0;

/// From the desktop's palette: COLOR_WINDOW is its colour for text fields and lists (Base),
/// any other index its window colour.
COLORREF GetSysColor(int index);
HBRUSH CreateSolidBrush(COLORREF color);
/// Stock objects last for the whole run; DeleteObject leaves them alone.
HBRUSH GetStockObject(int object);
BOOL DeleteObject(HBRUSH brush);
