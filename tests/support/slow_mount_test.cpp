// SPDX-License-Identifier: GPL-3.0-or-later
// The slow file system itself: it mirrors its backing directory, follows changes at once (no
// caching), and holds a file's requests while it is hung, the others' not.

#include "tests/support/slow_mount.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/test_files.h"

namespace {

constexpr std::chrono::microseconds kNoDelay{0};

TEST(SlowMount, MirrorsTheBackingDirectoryAndSeesChangesAtOnce) {
    SlowMount mount(ONDREL_SLOW_FS_PATH, kNoDelay);
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Failure();
    }
    std::ofstream(mount.BackingPath("a.txt")) << "hello";
    SetModifiedTime(mount.BackingPath("a.txt"), 1'000'000'000);
    struct stat status {};
    ASSERT_EQ(stat(mount.MountPath("a.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mtime, 1'000'000'000);
    EXPECT_EQ(status.st_size, 5);

    SetModifiedTime(mount.BackingPath("a.txt"), 1'100'000'000);
    ASSERT_EQ(stat(mount.MountPath("a.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mtime, 1'100'000'000);
    EXPECT_NE(stat(mount.MountPath("missing.txt").c_str(), &status), 0);
}

TEST(SlowMount, HoldsAHungFileAloneUntilReleased) {
    SlowMount mount(ONDREL_SLOW_FS_PATH, kNoDelay);
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Failure();
    }
    // Folders of their own: the kernel may hold every look-up in a folder while one is held.
    std::filesystem::create_directory(mount.BackingPath("hung"));
    std::filesystem::create_directory(mount.BackingPath("free"));
    std::ofstream(mount.BackingPath("hung/file")).flush();
    std::ofstream(mount.BackingPath("free/file")).flush();
    mount.Hang("hung/file");
    std::atomic<bool> answered{false};
    std::thread asker([&] {
        struct stat status {};
        stat(mount.MountPath("hung/file").c_str(), &status);
        answered = true;
    });
    ASSERT_TRUE(mount.WaitUntilHolding("hung/file"));
    struct stat status {};
    EXPECT_EQ(stat(mount.MountPath("free/file").c_str(), &status), 0);
    EXPECT_FALSE(answered);
    mount.Release("hung/file");
    asker.join();
    EXPECT_TRUE(answered);
}

TEST(SlowMount, AWaitForAHeldRequestThatNeverComesSaysWhatIsHeldAndHung) {
    SlowMount mount(ONDREL_SLOW_FS_PATH, kNoDelay);
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Failure();
    }
    std::filesystem::create_directory(mount.BackingPath("hung"));
    std::ofstream(mount.BackingPath("hung/file")).flush();
    mount.Hang("hung/file");
    // Nothing asks for the file, so nothing is held.
    const WaitResult result = mount.WaitUntilHolding("hung/file", std::chrono::milliseconds(20));
    EXPECT_FALSE(result.cameTrue);
    EXPECT_EQ(result.account, "timed out after 20 ms; last seen: held {}, hung { \"hung/file\" }");
}

}  // namespace
