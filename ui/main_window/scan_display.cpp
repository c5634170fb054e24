// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/scan_display.h"

#include <string>

#include "platform/window/user.h"
#include "scan/instant_checks.h"
#include "scan/scan_outlet.h"
#include "services/watching/directory_monitors.h"
#include "ui/main_window/list_line.h"

namespace {

void ShowWatchLimitReached(HWND mainWindow, long watchLimit) {
    const std::string limit = InotifyWatchLimitName();
    const std::string text =
        "Ondrel cannot watch more folders for instant reaction: the system's limit of " +
        std::to_string(watchLimit) + " inotify watches (" + limit +
        ") is reached. Files in the folders that are not watched are checked " +
        PassIntervalText() + ". A larger limit can be set, for instance with \"sudo sysctl " +
        limit + "=524288\".";
    MessageBox(mainWindow, text.c_str(), "Instant Reaction", MB_OK | MB_ICONEXCLAMATION);
}

constexpr ScanOutlet kScanDisplay{RefreshListLine, ShowWatchLimitReached};

}  // namespace

void InstallScanDisplay() {
    InstalledScanOutlet = &kScanDisplay;
}
