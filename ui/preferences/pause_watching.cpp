// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preferences/pause_watching.h"

#include "scan/stamps_on_resume.h"
#include "store/preferences.h"
#include "ui/main_window/repaint.h"
#include "ui/main_window/window_title.h"
#include "ui/preferences/switch_check_marks.h"
#include "ui/resource_script.h"

void SetWatchingPaused(HWND mainWindow, bool paused) {
    if ((WatchingPausedOn != 0) == paused) {
        return;
    }
    if (!paused) {
        // What changed while paused is taken as it is, as the start-up load takes what changed
        // while the program was not running; still paused meanwhile, so that no pass run while
        // slow mounts are waited for launches one of those changes.
        TakeStampsOnResume();
    }
    WatchingPausedOn = paused ? 1 : 0;
    ShowSwitchCheckMark(mainWindow, IDM_PAUSE_WATCHING, kPauseWatchingItemText, WatchingPausedOn);
    SavePausedPreference();
    ShowMainWindowTitle(mainWindow);
    if (!paused) {
        RepaintMainWindow(mainWindow);
    }
}
