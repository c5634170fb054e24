#include <gtest/gtest.h>

#include <cstdlib>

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
    testing::InitGoogleTest(&argc, argv);
    StartPlatform(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetPlatformBeforeEachTest);
    return RUN_ALL_TESTS();
}
