// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window classes of test windows. Every test starts without registered classes, as a new
// process does, so a fixture registers its class in each test that uses it.

#include "platform/window/user.h"
#include "platform/window/window_class.h"

/// Registers the class unless the test registered it already; true when it is registered.
inline bool UseWindowClass(const WNDCLASS& windowClass) {
    return FindWindowClass(windowClass.lpszClassName) != nullptr ||
           RegisterClass(&windowClass) != 0;
}
