#include "ui/repaint.h"

#include "platform/user.h"

void RepaintMainWindow(HWND mainWindow) {
    InvalidateRect(mainWindow, nullptr, TRUE);
    UpdateWindow(mainWindow);
}
