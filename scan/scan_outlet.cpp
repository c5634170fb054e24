// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/scan_outlet.h"

void RewriteEntryRow(const WatchEntry& entry, int row) {
    if (InstalledScanOutlet != nullptr) {
        InstalledScanOutlet->rewriteRow(entry, row);
    }
}

void TellWatchLimitReached(HWND mainWindow, long watchLimit) {
    if (InstalledScanOutlet != nullptr) {
        InstalledScanOutlet->watchLimitReached(mainWindow, watchLimit);
    }
}
