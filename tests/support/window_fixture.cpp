// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/window_fixture.h"

#include <cstdio>
#include <ostream>

#include "platform/testing/record_printing.h"
#include "platform/testing/test_seam.h"
#include "tests/support/window_classes.h"

// Gives each test a shown top-level window and keeps a record of the messages its procedure gets.
// A window procedure is a plain function without an object, so the record and the hook are static
// and shared by all tests of the fixture; SetUp resets both before it creates the window. Tests
// then read the record through the filtering methods, and the printing code at the end makes
// failed comparisons of messages readable.
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> WindowFixture::onMessage;
std::vector<ReceivedMessage> WindowFixture::received;

// The message is recorded first, so a hook already finds it as the last element of the record.
// When the hook returns false, whatever it wrote to the result is dropped and the default
// procedure answers.
LRESULT WindowFixture::RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    received.push_back(ReceivedMessage{window, message, wParam, lParam});
    LRESULT result = 0;
    if (onMessage && onMessage(window, message, wParam, lParam, &result)) {
        return result;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void WindowFixture::SetUp() {
    // Creating the window already sends messages to the procedure, so leftovers of an earlier test
    // must go before that.
    received.clear();
    onMessage = nullptr;
    WNDCLASS windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "TestWindow";
    ASSERT_TRUE(UseWindowClass(windowClass));
    window = CreateWindow("TestWindow", "Test", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    RunUntilIdle();
}

void WindowFixture::TearDown() {
    // The hook may hold references to locals of the test body, which are gone by now, and
    // destroying the window sends further messages that would call it.
    onMessage = nullptr;
    DestroyWindow(window);
    RunUntilIdle();
}

std::vector<ReceivedMessage> WindowFixture::Received(UINT message) const {
    std::vector<ReceivedMessage> found;
    for (const ReceivedMessage& each : received) {
        if (each.message == message) {
            found.push_back(each);
        }
    }
    return found;
}

std::vector<UINT> WindowFixture::ReceivedCodes() const {
    std::vector<UINT> codes;
    for (const ReceivedMessage& each : received) {
        if (each.message != WM_PAINT) {
            codes.push_back(each.message);
        }
    }
    return codes;
}

HWND WindowFixture::MakeListBox() {
    HWND list = CreateWindow("Listbox", nullptr,
                             WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                                 LBS_SORT | LBS_WANTKEYBOARDINPUT,
                             CW_USEDEFAULT, CW_USEDEFAULT, 1, 1, window, nullptr, nullptr, nullptr);
    MoveWindow(list, 0, 0, 300, 200, TRUE);
    return list;
}

namespace {

struct MessageName {
    UINT code;
    const char* name;
};

constexpr MessageName kMessageNames[] = {
    {WM_CREATE, "WM_CREATE"},     {WM_DESTROY, "WM_DESTROY"},       {WM_SIZE, "WM_SIZE"},
    {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_PAINT, "WM_PAINT"},           {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},         {WM_VKEYTOITEM, "WM_VKEYTOITEM"}, {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_CHAR, "WM_CHAR"},         {WM_INITDIALOG, "WM_INITDIALOG"}, {WM_COMMAND, "WM_COMMAND"},
    {WM_TIMER, "WM_TIMER"},       {WM_DROPFILES, "WM_DROPFILES"},
};

// A code without a name in the table prints as an offset from WM_USER when it is at least that, so
// WM_USER + 5 gives "WM_USER+5"; a lower one prints as hex with at least four digits, so 0x2A
// gives "0x002A".
void PrintMessageCode(UINT code, std::ostream* out) {
    for (const MessageName& known : kMessageNames) {
        if (known.code == code) {
            *out << known.name;
            return;
        }
    }
    if (code >= WM_USER) {
        *out << "WM_USER+" << code - WM_USER;
        return;
    }
    char number[16];
    std::snprintf(number, sizeof number, "0x%04X", static_cast<unsigned>(code));
    *out << number;
}

}  // namespace

// gtest finds this overload by the argument's type. The stream turns to hex only after the message
// code, whose WM_USER offset is decimal, and is set back to decimal at the end because it belongs
// to the caller.
void PrintTo(const ReceivedMessage& received, std::ostream* out) {
    *out << "{window=";
    PrintHandle(received.window, out);
    *out << ", message=";
    PrintMessageCode(received.message, out);
    *out << std::hex << std::showbase << ", wParam=" << received.wParam
         << ", lParam=" << received.lParam << std::dec << std::noshowbase << "}";
}
