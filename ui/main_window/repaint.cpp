// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/repaint.h"

#include "platform/window/user.h"

void RepaintMainWindow(HWND mainWindow) {
    InvalidateRect(mainWindow, nullptr, TRUE);
    UpdateWindow(mainWindow);
}
