// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/shell.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"

namespace {

// Follows a drop from the seam to a real window: DropFilesOn, DropTextOn and DropUrlsOn offer it
// and tell at once whether it was taken, and RunUntilIdle then delivers WM_DROPFILES to
// DropWindowProc. ReadDrop copies the paths into the global drops, which the tests compare. A test
// must therefore run the loop before it looks at drops.
constexpr DWORD kCount = 0xFFFFFFFF;

// Global because the window procedure is a plain function without access to the fixture; SetUp
// empties it so that no test sees another's drops.
std::vector<std::vector<std::string>> drops;  // the paths of each WM_DROPFILES, as read

// Reads a drop as the main window does: the count, then each length and path in turn.
void ReadDrop(HDROP drop) {
    std::vector<std::string> paths;
    const DWORD count = DragQueryFile(drop, kCount, nullptr, 0);
    for (DWORD i = 0; i < count; ++i) {
        const DWORD length = DragQueryFile(drop, i, nullptr, 0);
        // One byte more than the length, for the terminator that the query writes; the resize
        // below takes it off again, or the path would not equal the expected one.
        std::string path(length + 1, '\0');
        DragQueryFile(drop, i, path.data(), length + 1);
        path.resize(length);
        paths.push_back(path);
    }
    drops.push_back(paths);
    // The reader of the message owns the handle and must finish it, or OpenDropHandles would not
    // be back at 0 after the drop.
    DragFinish(drop);
}

LRESULT DropWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateWindow("Listbox", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 0, 0,
                         300, 200, window, nullptr, nullptr, nullptr);
            DragAcceptFiles(window, TRUE);
            return 0;
        case WM_DROPFILES:
            ReadDrop(static_cast<HDROP>(wParam));
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

class DropTest : public testing::Test {
  protected:
    void SetUp() override {
        drops.clear();
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = DropWindowProc;
        windowClass.lpszClassName = "DropTest";
        RegisterClass(&windowClass);
        window = CreateWindow("DropTest", "Drop", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                              nullptr, nullptr, nullptr);
        ShowWindow(window, SW_SHOW);
        RunUntilIdle();
    }
    void TearDown() override { DestroyWindow(window); }

    HWND window = nullptr;
};

TEST_F(DropTest, ThreeFilesArriveInTheDropsOrder) {
    const std::vector<std::string> paths = {"/home/ann/zeta.txt", "/home/ann/My Notes.txt",
                                            "/home/ann/\xC3\xA4rger.txt"};
    ASSERT_TRUE(DropFilesOn(window, paths));
    EXPECT_TRUE(drops.empty());  // the drop comes through the loop
    RunUntilIdle();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], paths);
    EXPECT_EQ(OpenDropHandles(), 0u);
}

TEST_F(DropTest, DropsWithoutLocalFilesAreRefused) {
    EXPECT_FALSE(DropTextOn(window, "/home/ann/notes.txt"));
    EXPECT_FALSE(DropUrlsOn(window, {"https://example.com/notes.txt"}));
    // One remote file spoils the whole drop: nothing of it is taken.
    EXPECT_FALSE(DropUrlsOn(window, {"file:///home/ann/a.txt", "https://example.com/b.txt"}));
    // An accepted drop comes last, so the single entry found afterwards also proves that the
    // refused ones queued nothing.
    EXPECT_TRUE(DropUrlsOn(window, {"file:///home/ann/a.txt"}));
    RunUntilIdle();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], (std::vector<std::string>{"/home/ann/a.txt"}));
}

TEST_F(DropTest, AWindowThatStoppedAcceptingOrIsDisabledTakesNoDrop) {
    DragAcceptFiles(window, FALSE);
    EXPECT_FALSE(DropFilesOn(window, {"/home/ann/a.txt"}));
    DragAcceptFiles(window, TRUE);
    // Accepting is on again here, so the refusal that follows can come only from the disabled
    // state.
    EnableWindow(window, FALSE);
    EXPECT_FALSE(DropFilesOn(window, {"/home/ann/a.txt"}));
    EnableWindow(window, TRUE);
    EXPECT_TRUE(DropFilesOn(window, {"/home/ann/a.txt"}));
    RunUntilIdle();
    EXPECT_EQ(drops.size(), 1u);
}

}  // namespace
