// SPDX-License-Identifier: GPL-3.0-or-later
// A top-level window as the desktop handles it: the close button asks the procedure, minimize
// and resize arrive as WM_SIZE, SW_HIDE hides; focus, cursors and capture.

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "platform/testing/test_seam.h"
#include "tests/support/window_fixture.h"

namespace {

using FrameTest = WindowFixture;

// Drives a top-level window from both sides, through Qt calls on its widget and through window
// calls on its handle, and checks that the two agree. Tests about messages clear received just
// before they act, so that messages from the setup stay out of the comparison, and run the loop
// where delivery has to wait for it. Tests that need the window to react install onMessage:
// returning true makes its result the answer, returning false leaves the message to the default
// handling.
QWidget* Frame(HWND window) {
    return WidgetOfWindow(window);
}

TEST_F(FrameTest, TheCloseButtonArrivesAsWmCloseAndIsRefusedUnlessDestroyed) {
    // This procedure keeps its window on WM_CLOSE.
    onMessage = [](HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
        *result = 0;
        return message == WM_CLOSE;
    };
    received.clear();
    Frame(window)->close();
    RunUntilIdle();
    EXPECT_EQ(ReceivedCodes(), std::vector<UINT>{WM_CLOSE});
    EXPECT_TRUE(IsWindowVisible(window)) << "the window stays until its procedure destroys it";

    // The default handling destroys the window.
    onMessage = nullptr;
    received.clear();
    Frame(window)->close();
    RunUntilIdle();
    EXPECT_EQ(ReceivedCodes(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(DestroyWindow(window)) << "already destroyed";
}

TEST_F(FrameTest, DestroyingAWindowDestroysItsChildrenAfterIt) {
    HWND list = MakeListBox();
    // The widget is looked up while the list still exists, so the null found for the same handle
    // afterwards comes from the destruction. The pointer itself is not used once the window is
    // destroyed.
    QWidget* listWidget = WidgetOfWindow(list);
    ASSERT_NE(listWidget, nullptr);
    received.clear();
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(ReceivedCodes(), std::vector<UINT>{WM_DESTROY});
    EXPECT_EQ(WidgetOfWindow(list), nullptr);
    // An empty list would answer 0 as well, so it is the widget check above that shows the list is
    // gone.
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(FrameTest, MinimizeAndRestoreArriveAsWmSize) {
    // A normal size is set and its messages are run off first, so the WM_SIZE read later belongs
    // to the minimizing or the restoring.
    Frame(window)->resize(400, 300);
    RunUntilIdle();
    received.clear();
    ShowWindow(window, SW_SHOWMINIMIZED);
    EXPECT_TRUE(IsIconic(window));
    RunUntilIdle();
    auto sizes = Received(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wParam, SIZE_MINIMIZED);

    received.clear();
    ShowWindow(window, SW_RESTORE);
    RunUntilIdle();
    EXPECT_FALSE(IsIconic(window));
    sizes = Received(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wParam, SIZE_RESTORED);
    QSize client = ClientWidgetOfWindow(window)->size();
    // lParam packs the client size, width in the low word and height in the high word: 400 by 300
    // would be 0x012C0190. The resize above was asked of the frame, so the expected numbers are
    // taken from the client widget.
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(sizes.back().lParam)), client.width());
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(sizes.back().lParam)), client.height());
}

TEST_F(FrameTest, RestoreBringsAMaximizedWindowBackMaximized) {
    ShowWindow(window, SW_SHOWMAXIMIZED);
    ShowWindow(window, SW_MINIMIZE);
    RunUntilIdle();
    ASSERT_TRUE(IsIconic(window));
    received.clear();
    ShowWindow(window, SW_RESTORE);
    RunUntilIdle();
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(Frame(window)->isMaximized());
    const auto sizes = Received(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wParam, SIZE_MAXIMIZED);
    // The first restore only undid the minimizing. This one starts from a maximized window and
    // brings it to its normal size.
    ShowWindow(window, SW_RESTORE);
    EXPECT_FALSE(Frame(window)->isMaximized());
}

TEST_F(FrameTest, AResizeGivesTheNewClientSizeAndTheListCanCoverIt) {
    HWND list = MakeListBox();
    // As the program's window does: the list box is laid over the client area on WM_SIZE.
    onMessage = [list](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (message == WM_SIZE) {
            auto packed = static_cast<std::uintptr_t>(lParam);
            MoveWindow(list, 0, 0, LOWORD(packed), HIWORD(packed), TRUE);
        }
        return false;
    };
    Frame(window)->resize(520, 340);
    RunUntilIdle();
    QWidget* client = ClientWidgetOfWindow(window);
    EXPECT_EQ(WidgetOfWindow(list)->geometry(), client->rect());
    // Two tiny rectangles would also compare equal, so the width has to show that there was a real
    // area to cover.
    EXPECT_GT(client->width(), 100);
}

TEST_F(FrameTest, ShowWindowTellsTheNewWindowItsSizeBeforeItReturns) {
    HWND list = nullptr;
    // The list is captured by reference because WM_CREATE sets it while CreateWindow is still
    // running, and later WM_SIZE messages need that handle. The null test covers a WM_SIZE that
    // comes before the child exists.
    onMessage = [&list](HWND hwnd, UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (message == WM_CREATE) {
            list = CreateWindow("Listbox", nullptr, WS_CHILD | WS_VISIBLE, CW_USEDEFAULT,
                                CW_USEDEFAULT, 1, 1, hwnd, nullptr, nullptr, nullptr);
        } else if (message == WM_SIZE && list != nullptr) {
            auto packed = static_cast<std::uintptr_t>(lParam);
            MoveWindow(list, 0, 0, LOWORD(packed), HIWORD(packed), TRUE);
        }
        return false;
    };
    HWND fresh =
        CreateWindow("TestWindow", "Fresh", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(list, nullptr) << "WM_CREATE ran inside CreateWindow";
    ShowWindow(fresh, SW_SHOWNORMAL);
    QWidget* client = ClientWidgetOfWindow(fresh);
    EXPECT_EQ(WidgetOfWindow(list)->geometry(), client->rect()) << "without running the loop";
    EXPECT_GT(client->width(), 1);
    // The lambda refers to a local variable of this test, so it is taken out before the test ends.
    onMessage = nullptr;
    DestroyWindow(fresh);
}

TEST_F(FrameTest, UpdateWindowPaintsAnInvalidWindowAtOnce) {
    received.clear();
    InvalidateRect(window, nullptr, TRUE);
    // No loop runs before the check, so the paint has to happen inside these calls and cannot wait
    // in the queue.
    UpdateWindow(window);
    EXPECT_EQ(Received(WM_PAINT).size(), 1u);
    received.clear();
    UpdateWindow(window);
    RunUntilIdle();
    EXPECT_TRUE(Received(WM_PAINT).empty()) << "painting made it valid";
}

TEST_F(FrameTest, HiddenIsNotVisibleAndStillIconic) {
    ShowWindow(window, SW_SHOWMINIMIZED);
    // ShowWindow returns whether the window was visible before the call. A minimized window counts
    // as visible, hence TRUE here and FALSE for the second SW_HIDE.
    EXPECT_EQ(ShowWindow(window, SW_HIDE), TRUE) << "it was visible";
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(IsIconic(window));
    EXPECT_EQ(ShowWindow(window, SW_HIDE), FALSE);
}

TEST_F(FrameTest, FocusOnTheWindowGivesWmSetFocusAndSetFocusMovesIt) {
    HWND list = MakeListBox();
    // Qt's focusWidget() names a widget of the active window, so the frame is made active before
    // the focus is checked.
    QApplication::setActiveWindow(Frame(window));
    SetFocus(list);
    ASSERT_EQ(QApplication::focusWidget(), WidgetOfWindow(list));
    // As the program's window does: the keyboard always works on the list.
    onMessage = [list](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_SETFOCUS) {
            SetFocus(list);
        }
        return false;
    };
    received.clear();
    EXPECT_EQ(SetFocus(window), list) << "SetFocus gives the window that had the focus";
    RunUntilIdle();
    // Exactly one WM_SETFOCUS is expected: handing the focus on to the list from inside the
    // handler must not bring it back to the window.
    EXPECT_EQ(Received(WM_SETFOCUS).size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOfWindow(list));
}

TEST_F(FrameTest, TheWaitCursorShowsOverTheProgramUntilTheArrowIsBack) {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, "NOSUCHCURSOR"), nullptr);
    EXPECT_FALSE(WaitCursorShowing());

    HCURSOR before = SetCursor(wait);
    EXPECT_EQ(before, arrow);
    EXPECT_TRUE(WaitCursorShowing());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt keeps override cursors on a stack, where each one set needs its own restore. If this
    // second call pushed another, the single SetCursor(before) below would leave a wait cursor
    // behind and overrideCursor() would not be null.
    EXPECT_EQ(SetCursor(wait), wait) << "setting it twice needs one restore";

    EXPECT_EQ(SetCursor(before), wait);
    EXPECT_FALSE(WaitCursorShowing());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FrameTest, CaptureIsHeldUntilReleasedOrTheWindowGoes) {
    EXPECT_EQ(CaptureHolder(), nullptr);
    EXPECT_EQ(SetCapture(window), nullptr);
    EXPECT_EQ(CaptureHolder(), window);
    ReleaseCapture();
    EXPECT_EQ(CaptureHolder(), nullptr);
    SetCapture(window);
    DestroyWindow(window);
    EXPECT_EQ(CaptureHolder(), nullptr);
}

TEST_F(FrameTest, EnableWindowReportsThePreviousState) {
    EXPECT_TRUE(IsWindowEnabled(window));
    // EnableWindow returns whether the window was disabled before the call, so an enabled window
    // gives FALSE here and the disabled one gives TRUE below.
    EXPECT_EQ(EnableWindow(window, FALSE), FALSE) << "was enabled";
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_FALSE(ClientWidgetOfWindow(window)->isEnabled()) << "its client takes no input";
    EXPECT_EQ(EnableWindow(window, TRUE), TRUE) << "was disabled";
    EXPECT_TRUE(ClientWidgetOfWindow(window)->isEnabled());
}

}  // namespace
