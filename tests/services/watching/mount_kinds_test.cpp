// SPDX-License-Identifier: GPL-3.0-or-later
// Telling local files from those on a mount that may wait on a server, against the real mount
// table with the project's slow file system mounted.

#include "services/watching/mount_kinds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "tests/support/slow_mount.h"
#include "tests/support/test_files.h"

namespace {

class MountKinds : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!mount_.Mounted()) {
            GTEST_SKIP() << mount_.Failure();
        }
        LookAtMountTable();
    }
    void TearDown() override { LookAtMountTable(); }

    TemporaryDirectory local_;
    SlowMount mount_{ONDREL_SLOW_FS_PATH, std::chrono::microseconds{0}};
};

TEST_F(MountKinds, FilesOnTheUserSpaceMountAreNotLocalAndTheOthersAre) {
    const std::string onMount = mount_.MountPath("file.txt");
    const std::string beside = mount_.BackingPath("file.txt");  // the mirrored folder itself
    const struct {
        std::string path;
        bool local;
    } cases[] = {
        {local_.PathOf("file.txt"), true},
        {beside, true},
        {onMount, false},
        {mount_.MountPath("folder/deeper/file.txt"), false},
        // Text that hides which mount it passes counts as not local while a slow mount is there.
        {beside + "/../../mount/file.txt", false},
        {local_.PathOf("./file.txt"), false},
        {local_.PathOf("") + "/file.txt", false},
        {"relative/file.txt", false},
        // A name that only begins like the mount point is not under it.
        {onMount.substr(0, onMount.rfind('/')) + "-beside/file.txt", true},
    };
    for (const auto& [path, local] : cases) {
        EXPECT_EQ(OnLocalFileSystem(path.c_str()), local) << path;
    }
}

TEST_F(MountKinds, MountsComeAndGoAtTheNextLook) {
    std::optional<SlowMount> second(std::in_place, ONDREL_SLOW_FS_PATH,
                                    std::chrono::microseconds{0});
    ASSERT_TRUE(second->Mounted());
    const std::string onSecond = second->MountPath("file.txt");
    EXPECT_TRUE(OnLocalFileSystem(onSecond.c_str()));  // not looked at yet
    LookAtMountTable();
    EXPECT_FALSE(OnLocalFileSystem(onSecond.c_str()));
    second.reset();
    LookAtMountTable();
    EXPECT_TRUE(OnLocalFileSystem(onSecond.c_str()));
    EXPECT_FALSE(OnLocalFileSystem(mount_.MountPath("file.txt").c_str()));
}

}  // namespace
