// Monitors of real directories through GIO: the kernel's notices of real changes, held until a
// settle time that the test ends by hand, and the directories that cannot be monitored.

#include "services/watching/directory_monitors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/file_notice_seam.h"
#include "services/watching/file_notices.h"
#include "services/watching/mount_kinds.h"
#include "tests/support/child_processes.h"
#include "tests/support/slow_mount.h"
#include "tests/support/test_files.h"

namespace {

using Paths = std::vector<std::string>;

int settledNotices = 0;
void CountSettledNotice() {
    ++settledNotices;
}

class DirectoryMonitors : public ::testing::Test {
  protected:
    void SetUp() override { settledNotices = 0; }
    void TearDown() override {
        TellWhenPathsSettle(nullptr);
        StopMonitoringAllDirectories();
    }

    // The kernel's notice comes from outside the process: the loop runs until it is there.
    static WaitResult NoticeArrives(const std::string& path) {
        return RunLoopUntil(
            [&path] {
                const Paths waiting = PathsWaitingForSettleTime();
                return std::find(waiting.begin(), waiting.end(), path) != waiting.end();
            },
            std::chrono::seconds(10),
            [] {
                return "paths waiting to settle " +
                       testing::PrintToString(PathsWaitingForSettleTime());
            });
    }

    TemporaryDirectory scratch_{"ondrel-monitors"};
};

TEST_F(DirectoryMonitors, ASaveIsNoticedAndSettlesOnceForItsPath) {
    const std::string path = scratch_.WriteFile("a.txt", "first\n");
    ASSERT_EQ(MonitorDirectory(scratch_.Path()), MonitorState::kWatching);
    EXPECT_EQ(MonitorDirectory(scratch_.Path()), MonitorState::kWatching) << "one monitor";
    EXPECT_EQ(MonitoredDirectoryCount(), 1u);

    scratch_.WriteFile("a.txt", "second\n");
    ASSERT_TRUE(NoticeArrives(path));
    scratch_.WriteFile("a.txt", "third\n");  // a further step of the same save
    EXPECT_TRUE(TakeSettledPaths().empty()) << "nothing settles before its time";

    EndSettleTimes();
    EXPECT_EQ(TakeSettledPaths(), Paths{path});
    EXPECT_TRUE(TakeSettledPaths().empty());
}

TEST_F(DirectoryMonitors, AFileRenamedOverTheWatchedOneNamesTheWatchedPath) {
    const std::string path = scratch_.WriteFile("a.txt", "first\n");
    ASSERT_EQ(MonitorDirectory(scratch_.Path()), MonitorState::kWatching);
    const std::string temporary = scratch_.WriteFile(".a.txt.swp", "second\n");
    ASSERT_TRUE(NoticeArrives(temporary));

    ASSERT_EQ(std::rename(temporary.c_str(), path.c_str()), 0);

    ASSERT_TRUE(NoticeArrives(path));
}

TEST_F(DirectoryMonitors, TheOneToldIsToldOnceUntilTheSettledPathsAreTaken) {
    TellWhenPathsSettle(CountSettledNotice);
    InjectFileNotice(scratch_.PathOf("a.txt"));
    InjectFileNotice(scratch_.PathOf("b.txt"));
    InjectFileNotice(scratch_.PathOf("a.txt"));

    EndSettleTimes();
    EXPECT_EQ(settledNotices, 1);
    InjectFileNotice(scratch_.PathOf("c.txt"));
    EndSettleTimes();
    EXPECT_EQ(settledNotices, 1) << "paths were still waiting to be taken";

    // a.txt's second notice restarted its settle time after b.txt's.
    EXPECT_EQ(TakeSettledPaths(), (Paths{scratch_.PathOf("b.txt"), scratch_.PathOf("a.txt"),
                                         scratch_.PathOf("c.txt")}));
    InjectFileNotice(scratch_.PathOf("a.txt"));
    EndSettleTimes();
    EXPECT_EQ(settledNotices, 2);
}

TEST_F(DirectoryMonitors, DirectoriesThatCannotBeMonitoredAreLeftAlone) {
    const std::string file = scratch_.WriteFile("plain.txt", "");
    EXPECT_EQ(MonitorDirectory(scratch_.PathOf("not-yet")), MonitorState::kMissing);
    EXPECT_EQ(MonitorDirectory(file), MonitorState::kMissing);
    RefuseWatchesAsAtTheLimit(true);
    EXPECT_EQ(MonitorDirectory(scratch_.Path()), MonitorState::kWatchLimitReached);
    EXPECT_EQ(MonitoredDirectoryCount(), 0u);
    EXPECT_FALSE(DirectoryMonitored(scratch_.Path()));
    EXPECT_GT(InotifyWatchLimit(), 0);

    RefuseWatchesAsAtTheLimit(false);
    std::filesystem::create_directory(scratch_.PathOf("not-yet"));
    EXPECT_EQ(MonitorDirectory(scratch_.PathOf("not-yet")), MonitorState::kWatching);
    EXPECT_EQ(MonitorDirectory(scratch_.Path()), MonitorState::kWatching);
    EXPECT_EQ(MonitoredDirectories(), (Paths{scratch_.Path(), scratch_.PathOf("not-yet")}));
}

TEST_F(DirectoryMonitors, ADirectoryOnAUserSpaceMountIsNeverMonitored) {
    SlowMount mount{ONDREL_SLOW_FS_PATH, std::chrono::microseconds{0}};
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Failure();
    }
    LookAtMountTable();
    std::filesystem::create_directory(mount.BackingPath("folder"));

    EXPECT_EQ(MonitorDirectory(mount.MountPath("folder")), MonitorState::kNotLocal);
    EXPECT_FALSE(DirectoryMonitored(mount.MountPath("folder")));
    LookAtMountTable();  // what the mount table says once the mount is gone is no business here
}

TEST_F(DirectoryMonitors, AMonitorThatSawItsDirectoryGoIsMadeAgainForTheNewOne) {
    const std::string folder = scratch_.MakeDirectory("folder");
    ASSERT_EQ(MonitorDirectory(folder), MonitorState::kWatching);

    std::filesystem::remove(folder);
    ASSERT_TRUE(
        RunLoopUntil([&folder] { return !DirectoryMonitored(folder); }, std::chrono::seconds(10),
                     [&folder] { return "still monitoring " + testing::PrintToString(folder); }));
    EXPECT_EQ(MonitorDirectory(folder), MonitorState::kMissing);

    std::filesystem::create_directory(folder);
    EXPECT_EQ(MonitorDirectory(folder), MonitorState::kWatching);
    const std::string path = scratch_.WriteFile("folder/a.txt", "new\n");
    EXPECT_TRUE(NoticeArrives(path));
}

TEST_F(DirectoryMonitors, EndingTheMonitorsEndsTheirNotices) {
    const std::string first = scratch_.MakeDirectory("first");
    const std::string second = scratch_.MakeDirectory("second");
    ASSERT_EQ(MonitorDirectory(first), MonitorState::kWatching);
    InjectFileNotice(first + "/waiting.txt");
    StopMonitoringAllDirectories();
    EXPECT_EQ(MonitoredDirectoryCount(), 0u);
    EXPECT_TRUE(PathsWaitingForSettleTime().empty());
    ASSERT_EQ(MonitorDirectory(second), MonitorState::kWatching);

    scratch_.WriteFile("first/a.txt", "unwatched\n");
    const std::string path = scratch_.WriteFile("second/a.txt", "watched\n");

    // The kernel gives the notices in order: the first directory's would have come first.
    ASSERT_TRUE(NoticeArrives(path));
    EXPECT_EQ(PathsWaitingForSettleTime(), Paths{path});
}

}  // namespace
