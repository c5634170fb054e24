// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entry settings dialog's Browse: a chosen file as the command line.

#include "platform/types.h"

struct WatchEntry;

/// Browse: the first chosen file becomes the command line (when it fits), and an empty working
/// directory is derived from it in the entry only. A path that does not fit as one word is
/// refused in an "Invalid Path" box, "The path <path> is too long for the command line: at most
/// 253 bytes fit. The command line stays as it was." or "The path <path> cannot be written as
/// one word of a command line. The command line stays as it was." The working directory field
/// is read whole: a text too long for the entry leaves the entry's as it was.
void BrowseForCommandLine(HWND dialog, WatchEntry& entry);
