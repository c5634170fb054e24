// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM and SIGINT from outside end the program as closing its window does.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/profile/profile.h"
#include "platform/testing/test_seam.h"
#include "platform/window/termination.h"
#include "platform/window/user.h"
#include "tests/support/config_home.h"
#include "tests/support/window_classes.h"

namespace {

// Raises SIGTERM and SIGINT in the test process and checks when and how the window closes because
// of them. The window procedure counts each WM_CLOSE in closesSeen and destroys the window, whose
// WM_DESTROY posts the quit message that makes RunUntilIdle return false. The counter is shared by
// the whole file, so the loop over the signals zeroes it before each new window.
int closesSeen = 0;

LRESULT ClosingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        ++closesSeen;
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

HWND MakeClosingWindow() {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = ClosingProcedure;
    windowClass.lpszClassName = "TerminationTest";
    const bool registered = UseWindowClass(windowClass);
    EXPECT_TRUE(registered);
    HWND window = CreateWindow("TerminationTest", "Termination", WS_OVERLAPPEDWINDOW, 0, 0, 300,
                               200, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    return window;
}

TEST(TerminationTest, TheSignalArrivesAsWmCloseThroughTheLoop) {
    for (int signal : {SIGTERM, SIGINT}) {
        closesSeen = 0;
        HWND window = MakeClosingWindow();
        CloseWindowOnTermination(window);
        std::raise(signal);
        EXPECT_EQ(closesSeen, 0) << "never inside the signal handler";
        EXPECT_FALSE(RunUntilIdle()) << "the window's quit message ends the loop";
        EXPECT_EQ(closesSeen, 1) << "signal " << signal;
    }
}

TEST(TerminationTest, WhileABoxIsOpenOverTheWindowPendingWritesReachTheFileBeforeTheExit) {
    // The fast style forks and goes on from here, so the child writes into the config home made
    // below. The threadsafe style would run the test again from its start, with a
    // TemporaryConfigHome of its own.
    GTEST_FLAG_SET(death_test_style, "fast");
    TemporaryConfigHome config;
    EXPECT_EXIT(
        {
            HWND window = MakeClosingWindow();
            CloseWindowOnTermination(window);
            // What a modal box or dialog does to its owner while it is open.
            EnableWindow(window, FALSE);
            WritePrivateProfileString("ONDREL", "Pending", "1", "ondrel.ini");
            std::raise(SIGTERM);
            RunUntilIdle();
            std::_Exit(3);
        },
        testing::ExitedWithCode(0), "");
    // This reads in the parent process, whose memory never saw the child's write, so "1" can only
    // have come through the file.
    char value[8] = {};
    GetPrivateProfileString("ONDREL", "Pending", "", value, sizeof value, "ondrel.ini");
    EXPECT_STREQ(value, "1");
}

}  // namespace
