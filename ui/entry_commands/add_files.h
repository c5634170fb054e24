// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Add File: the files chosen in the Browse dialog become entries.

#include "platform/types.h"

/// Add File (IDM_ADD_FILE, Ins): adds each file chosen in the Browse dialog as a group of its own.
/// A path that cannot be watched is refused with ShowPathCannotBeWatched and skipped; nothing
/// is written for it.
void AddFilesFromBrowse(HWND mainWindow);
