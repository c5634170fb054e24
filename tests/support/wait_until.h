// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waiting in tests for what comes from outside the test's hands: a child process, the kernel,
// another thread, a file system that another process serves. A wait asks again and again until
// what it waits for is so or its time is up, and its result tells what it saw last, so that a
// wait that times out fails with what it found rather than with a bare "false".

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace testing {
class AssertionResult;
}

/// What a wait looks at, in words, as it stands when the wait ends (rows { "a.txt" }).
using WaitDescription = std::function<std::string()>;

/// What a wait found. It goes straight into EXPECT_TRUE, ASSERT_TRUE or EXPECT_FALSE, whose
/// failure message then carries the account. The conversions are defined with the tests, so
/// that this header needs no gtest: the benchmarks share helpers that wait.
struct WaitResult {
    bool cameTrue = false;
    std::string account;  // "timed out after 10000 ms; last seen: ...", or "seen: ..."

    explicit operator bool() const { return cameTrue; }
    operator ::testing::AssertionResult() const;
};
/// For EXPECT_FALSE: the negation, with the same account.
::testing::AssertionResult operator!(const WaitResult& result);

/// Runs step (when given), then asks done; again every interval, until done gives true or
/// timeout has passed. The account tells what describe (when given) gives at the end.
inline WaitResult PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                            std::chrono::milliseconds interval, const WaitDescription& describe,
                            const std::function<void()>& step = {}) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (step) {
        step();
    }
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            WaitResult timedOut{false,
                                "timed out after " + std::to_string(timeout.count()) + " ms"};
            if (describe) {
                timedOut.account += "; last seen: " + describe();
            }
            return timedOut;
        }
        std::this_thread::sleep_for(interval);
        if (step) {
            step();
        }
    }
    return WaitResult{true, describe ? "seen: " + describe() : ""};
}
