// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Points and rectangles, in pixels.

#include "platform/types.h"

struct POINT {
    LONG x;
    LONG y;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
