// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files dropped on a window from a file manager, which reach its procedure as WM_DROPFILES.

#include "platform/types.h"

/// The whole top-level window takes drops, and only drags whose items are all local files: as a
/// copy (else a link), never a move. Everything else is refused, and so is every drop while the
/// window is disabled. A drop taken is posted as WM_DROPFILES with a drop handle, which is
/// valid until DragFinish.
void DragAcceptFiles(HWND window, BOOL accept);
