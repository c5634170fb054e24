// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Browse dialog, the Open dialog of the entry commands and the entry settings dialog.

#include "platform/types.h"

/// The bytes of a Browse selection text, its terminator included.
inline constexpr int kSelectionSize = 1024;
/// Runs the Open dialog ("Browse"). 0, or -1 when the chosen files did not fit; result receives
/// the selection text (empty when nothing was chosen) and must hold kSelectionSize bytes. A
/// chosen path that the selection text cannot carry (FNERR_INVALIDFILENAME) is refused with
/// ShowPathCannotBeWatched, and the selection is empty.
int BrowseForFile(HWND owner, char* result);
