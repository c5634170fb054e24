// SPDX-License-Identifier: GPL-3.0-or-later
// The lock beside the running copy's socket: only a regular file of this user is locked, and
// nothing in its place makes the start wait or write elsewhere.
#include "services/instance/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/test_files.h"

namespace {

class InstanceLockTest : public testing::Test {
  protected:
    std::string PathOf(const std::string& name) const { return runtime_.Path() + "/" + name; }
    TemporaryDirectory runtime_{"ondrel-lock"};
};

TEST_F(InstanceLockTest, TheFirstTakesItAndASecondFindsItHeldUntilItIsLetGo) {
    const std::string path = PathOf("ondrel.lock");
    const InstanceLock first = LockInstance(path);
    ASSERT_EQ(first.outcome, LockOutcome::Taken) << first.problem;
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    const InstanceLock second = LockInstance(path);
    EXPECT_EQ(second.outcome, LockOutcome::HeldByAnotherCopy);
    EXPECT_EQ(second.file, -1);
    close(first.file);
    const InstanceLock third = LockInstance(path);
    EXPECT_EQ(third.outcome, LockOutcome::Taken) << third.problem;
    close(third.file);
}

struct RefusedCase {
    const char* name;
    const char* reason;  // in the problem
};

class InstanceLockRefusal : public InstanceLockTest,
                            public testing::WithParamInterface<RefusedCase> {};

// What stands in the lock's place is made in the test's own folder: a link to a file there, a
// FIFO (whose open would wait for a writer) and a folder.
TEST_P(InstanceLockRefusal, IsRefusedWithItsReasonAndLeftAsItWas) {
    const std::string path = PathOf("ondrel.lock");
    const std::string target = PathOf("target");
    std::ofstream(target) << "kept";
    const std::string kind = GetParam().name;
    if (kind == "link") {
        ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    } else if (kind == "fifo") {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else {
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    }
    const InstanceLock lock = LockInstance(path);
    EXPECT_EQ(lock.outcome, LockOutcome::Failed);
    EXPECT_EQ(lock.file, -1);
    EXPECT_NE(lock.problem.find(path), std::string::npos) << lock.problem;
    EXPECT_NE(lock.problem.find(GetParam().reason), std::string::npos) << lock.problem;
    std::ifstream kept(target);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "kept");
}

INSTANTIATE_TEST_SUITE_P(InPlaceOfTheLock, InstanceLockRefusal,
                         testing::Values(RefusedCase{"link", "a symbolic link; refused"},
                                         RefusedCase{"fifo", "not a regular file; refused"},
                                         RefusedCase{"folder", "Is a directory"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
