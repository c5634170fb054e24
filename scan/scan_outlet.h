// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the scan tells the windows above it: the rows to rewrite, and that the kernel's watch
// limit was reached. The scan draws nothing itself; the main window, as it is made, installs an
// outlet that shows both (ui/main_window/scan_display.h). Until one is installed nobody is told.

#include "platform/types.h"

struct WatchEntry;

struct ScanOutlet {
    /// Rewrites the row of the entry: row n shows the n-th entry in walk order.
    void (*rewriteRow)(const WatchEntry& entry, int row);
    /// Tells that a directory was not monitored because the user's inotify watches, watchLimit
    /// of them (0 when the limit cannot be read), are used up; what it shows is owned by
    /// mainWindow.
    void (*watchLimitReached)(HWND mainWindow, long watchLimit);
};

/// The installed outlet; null until the main window is made.
inline const ScanOutlet* InstalledScanOutlet = nullptr;

/// Has the entry's row rewritten by the installed outlet; nothing when none is installed.
void RewriteEntryRow(const WatchEntry& entry, int row);

/// Tells the installed outlet that the watch limit was reached; nothing when none is installed.
void TellWatchLimitReached(HWND mainWindow, long watchLimit);
