// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch/busy_cursor.h"

#include "platform/window/user.h"

namespace {

// Kept from ShowBusyCursor until RestoreCursor. The wait cursor is the system's and is
// never freed.
HCURSOR CursorBeforeBusy = nullptr;

}  // namespace

void ShowBusyCursor(HWND window) {
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    SetCapture(window);
    CursorBeforeBusy = SetCursor(wait);
}

void RestoreCursor() {
    SetCursor(CursorBeforeBusy);
    ReleaseCapture();
}
