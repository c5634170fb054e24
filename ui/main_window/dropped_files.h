// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files dropped on the main window from a file manager.

#include "platform/types.h"

/// WM_DROPFILES: makes one new group of the dropped files in the drop's order and inserts it
/// at the head of the list (rows 0, 1, ... ; its sections and "FILES" written). A path that
/// cannot be watched is refused with a message and left out; when none is left, nothing is
/// added. Releases the drop handle.
void AddDroppedFiles(HDROP drop, HWND mainWindow);
