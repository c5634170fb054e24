// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/commands_world.h"

#include <filesystem>

#include "core/pass_copy.h"
#include "core/watch_list.h"
#include "platform/profile/profile.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "platform/window/resources.h"
#include "platform/window/user.h"
#include "scan/change_scan.h"
#include "scan/scan_timer.h"
#include "store/held_listed_paths.h"
#include "store/kept_listed_paths.h"
#include "store/preferences.h"
#include "tests/support/window_classes.h"
#include "ui/entry_commands/free_group_chain.h"
#include "ui/entry_commands/insert_group.h"
#include "ui/main_window/load_watch_list.h"
#include "ui/main_window/program_windows.h"
#include "ui/main_window/scan_display.h"
#include "ui/resource_script.h"

namespace {

constexpr const char* kWindowClass = "OndrelCommandsWorld";

// As the main window does, a tick of the scan timer runs a periodic pass.
LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kScanTimerId) {
        // Handled here and not passed on, so a test can drive a periodic pass by a timer message
        // alone.
        ScanWatchList(window, FALSE);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void RegisterWindowClass() {
    WNDCLASS windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = PassOn;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszMenuName = "ONDRELMENU";
    windowClass.lpszClassName = kWindowClass;
    ASSERT_TRUE(UseWindowClass(windowClass));
}

}  // namespace

void CommandsWorld::SetUp() {
    desktop = &UseTestDesktop();
    // Each test starts, as a fresh start of the program does, from no profile file: a file an
    // earlier test left would list paths that this start never loaded.
    WritePrivateProfileString(nullptr, nullptr, nullptr, nullptr);
    std::filesystem::remove(desktop->configHome + "/ondrel.ini");
    // The window class names its menu by a resource name, so the resources are registered before a
    // window of that class is created.
    RegisterResourceScript(&OndrelResources);
    RegisterWindowClass();
    MainWindow =
        CreateWindow(kWindowClass, "Ondrel", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(MainWindow, nullptr);
    EntryListBox = CreateWindow("Listbox", nullptr,
                                WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                                    LBS_SORT | LBS_WANTKEYBOARDINPUT,
                                0, 0, 400, 300, MainWindow, nullptr, nullptr, nullptr);
    ASSERT_NE(EntryListBox, nullptr);
    // As the main window does when it is made.
    InstallScanDisplay();
    WatchList = nullptr;
    MarkPassCopyStale();
    KeptListedPaths.clear();
    ForgetHeldListedPaths();
    ScanIntervalSeconds = 0;
    AssociationWarningOn = 0;
    HideIconOn = 0;
    ShowWindow(MainWindow, SW_SHOWNORMAL);
    RunUntilIdle();
    // The marks are taken last, after the loop has run idle, so that nothing shown or launched by
    // earlier tests or by this set-up counts for the test.
    boxesBefore_ = MessageBoxesShown().size();
    beepsBefore_ = BeepsMade().size();
    launchesBefore_ = LastLaunchRequest().count;
}

void CommandsWorld::TearDown() {
    // The chain is freed while WatchList still points to it. The list box is a child of MainWindow
    // and is destroyed with it, so its handle is only cleared.
    FreeGroupChain(WatchList, FALSE);
    WatchList = nullptr;
    DestroyWindow(MainWindow);
    MainWindow = nullptr;
    EntryListBox = nullptr;
    RunUntilIdle();
}

std::vector<MessageBoxShown> CommandsWorld::Boxes() const {
    const auto& shown = MessageBoxesShown();
    // Skips the boxes recorded before the test: with a mark of 3 and 5 boxes now, the last two are
    // returned. This needs a record that doesn't shrink during a test.
    return {shown.begin() + static_cast<long>(boxesBefore_), shown.end()};
}

std::vector<UINT> CommandsWorld::Beeps() const {
    const auto& made = BeepsMade();
    return {made.begin() + static_cast<long>(beepsBefore_), made.end()};
}

unsigned CommandsWorld::Launches() const {
    return LastLaunchRequest().count - launchesBefore_;
}

std::vector<std::string> CommandsWorld::ListedFiles() const {
    std::vector<std::string> paths;
    const ProfileContent content = Profile();
    const auto files = content.find("FILES");
    if (files == content.end()) {
        return paths;
    }
    for (std::size_t key = 0; key < files->second.size(); ++key) {
        // A wrong key fails the test without ending the loop: keys 0 and 2 fail at the second one,
        // yet both values are returned.
        EXPECT_EQ(files->second[key].first, std::to_string(key)) << "keys run from 0 in order";
        paths.push_back(files->second[key].second);
    }
    return paths;
}

bool CommandsWorld::HasSection(const std::string& name) const {
    // A section header without keys counts as well, since the parser makes an entry for the header
    // itself.
    return Profile().count(name) != 0;
}

void CommandsWorld::LoadListOf(const std::vector<std::string>& paths) const {
    std::string text = "[FILES]\n";
    for (std::size_t key = 0; key < paths.size(); ++key) {
        text += std::to_string(key) + "=" + paths[key] + "\n";
    }
    // Replaces the whole file, so sections written earlier are gone before the load. For /a and /b
    // the text is [FILES], 0=/a and 1=/b, each on its own line.
    WriteProfile(text);
    LoadWatchList(MainWindow);
}

void CommandsWorld::AddNewEntries(const std::vector<std::string>& paths) const {
    // Goes from the back, so that the first path is added last and ends up in row 0: a, b, c are
    // added as c, b, a. The first path refused ends the adding.
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        ASSERT_TRUE(AddWatchFile(MainWindow, path->c_str(), TRUE)) << *path;
    }
}
