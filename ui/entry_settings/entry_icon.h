// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entry settings dialog's icon preview: the icon of what the command line starts.

#include "platform/types.h"

struct WatchEntry;

/// Paints the icon of the application that the entry's command line starts or is opened with
/// into the icon area, over the dialog's background colour. Nothing is painted unless the
/// platform's version (GetVersion, as in "3.10", read without the locale) is above 3.0.
void DrawEntryIcon(HWND dialog, const WatchEntry& entry);
