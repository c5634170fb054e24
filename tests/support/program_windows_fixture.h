// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's two windows for tests, offscreen: a top-level window of a test class whose
// procedure runs a periodic scan for every tick of timer 102, as the main window does, and a
// list box over it, which shows what the scan tells. MainWindow and EntryListBox point at them
// for the life of the object.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "scan/change_scan.h"
#include "scan/scan_timer.h"
#include "tests/support/entry_list_box.h"
#include "tests/support/window_classes.h"
#include "ui/main_window/program_windows.h"
#include "ui/main_window/scan_display.h"

/// One pass that a tick of timer 102 ran.
struct TickPass {
    bool insideMessageBox;  // a message box was open while it ran
    unsigned startsBefore;  // ShellExecute calls so far when it began
    unsigned startsAfter;   // and when it ended
};
/// For failure messages: every field by name.
inline void PrintTo(const TickPass& pass, std::ostream* out) {
    *out << "{insideMessageBox=" << (pass.insideMessageBox ? "true" : "false")
         << ", startsBefore=" << pass.startsBefore << ", startsAfter=" << pass.startsAfter << "}";
}

/// Every pass run by a tick since the windows were made, in order.
inline std::vector<TickPass>& TickPasses() {
    static std::vector<TickPass> passes;
    return passes;
}

inline LRESULT TestMainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kScanTimerId) {
        TickPass pass{MessageBoxIsOpen(), LastLaunchRequest().count, 0};
        ScanWatchList(window, FALSE);
        pass.startsAfter = LastLaunchRequest().count;
        TickPasses().push_back(pass);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class ProgramWindows {
  public:
    ProgramWindows() {
        TickPasses().clear();
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = TestMainWindowProcedure;
        windowClass.lpszClassName = "OndrelTestMain";
        EXPECT_TRUE(UseWindowClass(windowClass));
        MainWindow = CreateWindow("OndrelTestMain", "Ondrel", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                  nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(MainWindow, nullptr);
        EntryListBox =
            CreateWindow("Listbox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 0, 0, 640,
                         480, MainWindow, reinterpret_cast<HMENU>(1), nullptr, nullptr);
        EXPECT_NE(EntryListBox, nullptr);
        // As the main window does when it is made.
        InstallScanDisplay();
    }
    ~ProgramWindows() {
        DestroyWindow(MainWindow);
        MainWindow = nullptr;
        EntryListBox = nullptr;
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;
};

/// Scripts the answers of the boxes a test expects, then a few spare ones, so that a box it did
/// not expect is answered and recorded instead of waiting for a user.
inline void ScriptAnswersWithSpares(std::vector<MessageBoxAnswer> answers = {}) {
    constexpr int kSpareAnswers = 4;
    for (int i = 0; i < kSpareAnswers; ++i) {
        answers.push_back({IDOK, {}});
    }
    ScriptMessageBoxAnswers(std::move(answers));
}
