// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bringing settled file notices (services/watching/file_notices.h) to the program as a message,
// so that a check of the files they name runs in a turn of the message loop of its own and
// never inside a wait that must deliver nothing.

#include "platform/types.h"

/// From now on, when notices settle while none waited, message is posted to window; the window
/// takes the paths with TakeSettledPaths. A null window stops the posting.
void PostSettledFileNotices(HWND window, UINT message);
