// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/win_main.h"

#include "platform/profile/profile.h"
#include "platform/window/user.h"
#include "services/launches/launch_records.h"
#include "ui/history/launch_history.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/program_windows.h"

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, const char* /*commandLine*/,
            int showState) {
    // A second copy skips the class and goes on exactly like the first.
    if (previousInstance == nullptr && InitMainClass(instance) == 0) {
        return 0;
    }
    if (CreateMainWindow(instance, showState) == 0) {
        return 0;
    }
    HACCEL accelerators = LoadAccelerators(instance, "ODLACCELERATORS");
    MSG message{};
    // The accelerators come first, so they work whatever child window has the focus; the
    // launch history's keys are its own.
    while (GetMessage(&message, nullptr, 0, 0)) {
        if (IsLaunchHistoryMessage(message) ||
            TranslateAccelerator(MainWindow, accelerators, &message) == 0) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    // The loop writes out before it waits; what the last messages changed is written here.
    FlushPendingProfileWrites();
    RecordLaunchesStillRunning();
    return static_cast<int>(message.wParam);
}
