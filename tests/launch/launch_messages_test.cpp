// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "launch/launch_messages.h"
#include "launch/show_state.h"
#include "platform/window/user.h"

namespace {

// Pins the exact wording of launch failures and the show state chosen for a run mode and
// background flag. The tests feed tables or single calls to LaunchFailureText, NoAssociationText
// and ChooseShowState and compare the results. They open no window and share no state, so they can
// run in any order.
TEST(LaunchMessages, EveryErrorCodeHasItsText) {
    // Codes without a text of their own, such as 1, 4 or 22 to 30, must all give this one.
    const std::string generic = "Error Launching Program";
    // The rows run from 0 to 31 without a gap. Texts are compared byte for byte, so the trailing
    // space in rows 16, 20 and 21 is part of what is expected.
    const std::vector<std::pair<std::uintptr_t, std::string>> cases = {
        {0, "System out of memory or executable is corrupt"},
        {1, generic},
        {2, "File not found"},
        {3, "Path was not found"},
        {4, generic},
        {5, "Attempt was made to dynamically link to a task or sharing error"},
        {6, "Library requires separate data segments for each task"},
        {7, generic},
        {8, "There was insufficient memory to start the task"},
        {9, generic},
        {10, "Incorrect version of Windows"},
        {11, "Invalid executable, corrupt executable or non-Windows executable"},
        {12, "The program is designed for another operating system"},
        {13, "Application was designed for MS-DOS 4.0"},
        {14, "Type of executable file was unknown"},
        {15,
         "Attempt was made to load a real-mode application(developed for an earlier "
         "version of Windows)"},
        {16,
         "Attempt was made to load a second instance of an executable file containing "
         "multiple data segments that were not marked read-only. "},
        {17, generic},
        {18, generic},
        {19,
         "Attempt was made to load a compressed executable file. The file must be "
         "decompressed before it can be loaded."},
        {20,
         "Dynamic-link library (DLL) file was invalid. One of the DLLs required to run this "
         "application was corrupt. "},
        {21, "Application requires Microsoft Windows 32-bit extensions. "},
        {22, generic},
        {23, generic},
        {24, generic},
        {25, generic},
        {26, generic},
        {27, generic},
        {28, generic},
        {29, generic},
        {30, generic},
        {31,
         "/bin/ed a b is not an executable file and no application is associated with this "
         "file type, create an association by using File Manager."},
    };
    for (const auto& [code, text] : cases) {
        // The command line goes in with each code but shows up only in the text for 31, arguments
        // included.
        EXPECT_EQ(LaunchFailureText(code, "/bin/ed a b"), text) << "code " << code;
    }
}

TEST(LaunchMessages, NoAssociationQuotesTheWholeCommandLine) {
    // The argument -v must stay in the text, not just the path.
    EXPECT_EQ(NoAssociationText("/home/ann/data.qqq -v"),
              "No application is associated with /home/ann/data.qqq -v, create an association "
              "by using File Manager.");
}

struct ShowCase {
    std::int16_t runMode;
    std::int16_t background;
    int showState;
};

TEST(ShowState, RunModeAndBackgroundTable) {
    // Maximized ignores the background flag: (2, 0) and (2, 1) both give SW_SHOWMAXIMIZED, while
    // (1, 0) and (1, 1) differ in whether the window is activated.
    const std::vector<ShowCase> cases = {
        {0, 0, SW_SHOWNORMAL},
        {1, 0, SW_SHOWMINIMIZED},
        {2, 0, SW_SHOWMAXIMIZED},
        {0, 1, SW_SHOWNOACTIVATE},
        {1, 1, SW_SHOWMINNOACTIVE},
        {2, 1, SW_SHOWMAXIMIZED},
        // Run modes that name no choice take the row of Normal.
        {7, 0, SW_SHOWNORMAL},
        {-1, 0, SW_SHOWNORMAL},
        {3, 1, SW_SHOWNOACTIVATE},
        {-1, 1, SW_SHOWNOACTIVATE},
    };
    for (const ShowCase& c : cases) {
        EXPECT_EQ(ChooseShowState(c.runMode, c.background), c.showState)
            << "run mode " << c.runMode << ", background " << c.background;
    }
}

}  // namespace
