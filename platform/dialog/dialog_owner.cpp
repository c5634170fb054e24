// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/dialog_owner.h"

#include "platform/window/window_record.h"

// Climbs from any live window, even a control, to its top-level window.
HWND DialogOwnerWindow(HWND owner) {
    return IsLiveWindow(owner) ? TopLevelWindow(owner) : nullptr;
}
