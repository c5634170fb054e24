// SPDX-License-Identifier: GPL-3.0-or-later
// Running the loop until something comes: what the loop delivered ends the wait, and a wait
// that times out says what it saw.
#include "tests/support/child_processes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/window/user.h"
#include "tests/support/window_fixture.h"

namespace {

using RunLoopUntilTest = WindowFixture;

TEST_F(RunLoopUntilTest, ThePostedMessageEndsTheWaitAndAMissingOneIsToldWithWhatCame) {
    PostMessage(window, WM_USER, 7, 0);
    const auto userMessages = [this] {
        return "received " + testing::PrintToString(Received(WM_USER));
    };
    EXPECT_TRUE(RunLoopUntil([this] { return !Received(WM_USER).empty(); },
                             std::chrono::seconds(10), userMessages));

    const WaitResult missing = RunLoopUntil([this] { return Received(WM_USER).size() == 2; },
                                            std::chrono::milliseconds(20), userMessages);
    EXPECT_FALSE(missing.cameTrue);
    EXPECT_EQ(missing.account, "timed out after 20 ms; last seen: received { " +
                                   testing::PrintToString(Received(WM_USER)[0]) + " }");
}

}  // namespace
