// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/scan_timer.h"

#include "platform/window/user.h"
#include "store/preferences.h"

namespace {

// Sets and kills the main window's periodic timer; the interval is worked out from the preference
// at each start, so a changed one counts only once StartScanTimer runs again.
constexpr DWORD kMillisecondsPerSecond = 1000;

}  // namespace

UINT StartScanTimer(HWND mainWindow) {
    // Seconds are 16 bits; their milliseconds need 32.
    const DWORD interval = static_cast<DWORD>(ScanIntervalSeconds) * kMillisecondsPerSecond;
    const UINT timer = SetTimer(mainWindow, kScanTimerId, interval, nullptr);
    if (timer == 0) {
        MessageBox(mainWindow, "Maximum Timers Exceeded.  Terminating Application.", "ONDRELEXE",
                   MB_OK | MB_TASKMODAL | MB_ICONEXCLAMATION);
        // This only posts the quit message: the caller still gets 0 back and runs on.
        PostQuitMessage(0);
    }
    return timer;
}

void StopScanTimer(HWND mainWindow) {
    KillTimer(mainWindow, kScanTimerId);
}
