// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/window_title.h"

#include "platform/window/user.h"
#include "store/preferences.h"

const char* MainWindowTitle() {
    return WatchingPausedOn != 0 ? "Ondrel - Paused" : "Ondrel";
}

void ShowMainWindowTitle(HWND mainWindow) {
    SetWindowText(mainWindow, MainWindowTitle());
}
