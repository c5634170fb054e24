// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/testing/test_platform.h"
#include "platform/window/application.h"

namespace {

// Every test starts from a platform that no earlier test has scripted or recorded anything in,
// so that the tests pass in any order and together in one process.
class ResetPlatformBeforeEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ResetTestPlatform(); }
};

}  // namespace

// LeakSanitizer asks for this when it starts: leaks inside the toolkit and system libraries that
// outlive the process by design (tests/lsan.supp).
extern "C" const char* __lsan_default_suppressions() {
    return ONDREL_LSAN_SUPPRESSIONS;
}

int main(int argc, char** argv) {
    // Widgets are real but need no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Launch histories and outputs go to a directory of the run's own, and no notification
    // reaches the desktop's bus: a test that wants one starts a bus of its own.
    char stateHome[] = "/tmp/ondrel-tests-state-XXXXXX";
    const bool ownStateHome = mkdtemp(stateHome) != nullptr;
    if (ownStateHome) {
        setenv("XDG_STATE_HOME", stateHome, 1);
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "", 1);
    testing::InitGoogleTest(&argc, argv);
    StartPlatform(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetPlatformBeforeEachTest);
    const int result = RUN_ALL_TESTS();
    if (ownStateHome) {
        std::error_code ignored;
        std::filesystem::remove_all(stateHome, ignored);
    }
    return result;
}
