// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An entry's row in the main window's list box.

struct WatchEntry;

/// Rewrites the row of EntryListBox from the entry's list line, keeping the current selection
/// (none stays none).
void RefreshListLine(const WatchEntry& entry, int row);
