// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

// Hands a wait's outcome to gtest with its account as the message; negating flips the outcome and
// keeps that message.
WaitResult::operator ::testing::AssertionResult() const {
    return (cameTrue ? ::testing::AssertionSuccess() : ::testing::AssertionFailure()) << account;
}

::testing::AssertionResult operator!(const WaitResult& result) {
    return !static_cast<::testing::AssertionResult>(result);
}
