#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window/application.h"

int main(int argc, char** argv) {
    // Widgets are real but need no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    StartPlatform(argc, argv);
    return RUN_ALL_TESTS();
}
