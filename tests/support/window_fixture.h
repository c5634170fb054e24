// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real top-level window of a test class whose procedure records every message it gets, with
// a hook for a test to act on a message, and a list box child like the program's.

#include <gtest/gtest.h>

#include <functional>
#include <iosfwd>
#include <vector>

#include "platform/window/user.h"

struct ReceivedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
/// For failure messages: every field by name, the message code by its name where it has one.
void PrintTo(const ReceivedMessage& received, std::ostream* out);

class WindowFixture : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// The messages of one kind that the windows received, in order.
    std::vector<ReceivedMessage> Received(UINT message) const;
    /// The message codes received (leaving out WM_PAINT), in order.
    std::vector<UINT> ReceivedCodes() const;
    /// Makes the list box child (the program's style), laid over the client area.
    HWND MakeListBox();

    HWND window = nullptr;

    /// Runs for each message before it is recorded; its result is returned when it gives one.
    static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> onMessage;
    static std::vector<ReceivedMessage> received;
    static LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
