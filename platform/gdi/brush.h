// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Brushes: a colour to fill with. Stock brushes live for the whole run.

#include "platform/gdi/gdi.h"

struct BrushRecord {
    COLORREF color;
    bool stock;
};

/// 0x00BBGGRR, as COLORREF holds a colour.
constexpr COLORREF MakeColorRef(int red, int green, int blue) {
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
           (static_cast<COLORREF>(blue) << 16);
}
constexpr int RedOf(COLORREF color) {
    return static_cast<int>(color & 0xFF);
}
constexpr int GreenOf(COLORREF color) {
    return static_cast<int>((color >> 8) & 0xFF);
}
constexpr int BlueOf(COLORREF color) {
    return static_cast<int>((color >> 16) & 0xFF);
}
