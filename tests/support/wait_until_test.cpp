// SPDX-License-Identifier: GPL-3.0-or-later
// A wait that times out says how long it waited and what it saw last; one that came true says
// what it saw, for EXPECT_FALSE; both in the failure message of the assertion they go into.
#include "tests/support/wait_until.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using std::chrono::milliseconds;

TEST(WaitUntil, AWaitThatTimesOutTellsWhatItSawLast) {
    int steps = 0;
    const WaitResult result =
        PollUntil([] { return false; }, milliseconds(20), milliseconds(2),
                  [&steps] { return "step " + std::to_string(steps); }, [&steps] { ++steps; });
    EXPECT_FALSE(result.cameTrue);
    EXPECT_EQ(result.account, "timed out after 20 ms; last seen: step " + std::to_string(steps));
}

TEST(WaitUntil, AWaitThatCameTrueTellsWhatItSaw) {
    int steps = 0;
    const WaitResult result =
        PollUntil([&steps] { return steps == 3; }, std::chrono::seconds(10), milliseconds(1),
                  [&steps] { return "step " + std::to_string(steps); }, [&steps] { ++steps; });
    EXPECT_TRUE(result.cameTrue);
    EXPECT_EQ(result.account, "seen: step 3");
}

TEST(WaitUntil, AWaitWithNothingToDescribeTellsOnlyHowLongItWaited) {
    EXPECT_EQ(PollUntil([] { return false; }, milliseconds(5), milliseconds(1), {}).account,
              "timed out after 5 ms");
    EXPECT_EQ(PollUntil([] { return true; }, milliseconds(5), milliseconds(1), {}).account, "");
}

TEST(WaitUntil, TheAssertionThatAWaitFailsSaysWhatItSaw) {
    EXPECT_NONFATAL_FAILURE(
        EXPECT_TRUE(PollUntil([] { return false; }, milliseconds(20), milliseconds(2),
                              [] { return std::string("rows { \"a\" }"); })),
        "timed out after 20 ms; last seen: rows { \"a\" }");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_FALSE(PollUntil([] { return true; }, milliseconds(20), milliseconds(2),
                               [] { return std::string("rows {}"); })),
        "seen: rows {}");
}

}  // namespace
