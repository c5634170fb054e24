// SPDX-License-Identifier: GPL-3.0-or-later
// Monitors of real directories through inotify: the kernel's notices of real changes, held
// until a settle time that the test ends by hand or on its own clock, notices lost, and the
// directories that cannot be monitored.

#include "services/watching/directory_monitors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

// Drives the directory monitors with real file changes and with injected notices, and checks which
// paths wait, which settle and when the listener is told. A real change becomes a waiting path
// once the loop has run; ending the settle times or advancing the settle clock makes it settled,
// and TakeSettledPaths hands it over and clears it. Monitors, waiting paths and the listener
// outlive a single call, so the fixture clears them after each test. This count is how the tests
// see that the listener was told.
int settledNotices = 0;
void CountSettledNotice() {
    ++settledNotices;
}

class DirectoryMonitors : public ::testing::Test {
  protected:
    void SetUp() override { settledNotices = 0; }
    void TearDown() override {
        // The listener goes first, so that nothing StopMonitoringAllDirectories does can reach the
        // count; without the stop, monitors and waiting paths would still be there for the next
        // test.
        TellWhenPathsSettle(nullptr);
        StopMonitoringAllDirectories();
    }

    // The kernel's notice comes from outside the process: the loop runs until it is there.
    static WaitResult NoticeArrives(const std::string& path) {
        // This finds a path that was already waiting just as well as a new one, so a test that
        // expects a second notice for a path must first let the earlier one settle and take it.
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

    // a.txt was written before the monitor was made and gave no notice, so the one awaited below
    // can stem only from this rename.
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
    // The take above emptied the list, so this settled path is news again and the count goes from
    // 1 to 2.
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

    // The checks since the refusal began are EXPECT, not ASSERT, so a failed one still reaches
    // this line and the refusal is not left on.
    RefuseWatchesAsAtTheLimit(false);
    std::filesystem::create_directory(scratch_.PathOf("not-yet"));
    EXPECT_EQ(MonitorDirectory(scratch_.PathOf("not-yet")), MonitorState::kWatching);
    EXPECT_EQ(MonitorDirectory(scratch_.Path()), MonitorState::kWatching);
    // not-yet was monitored before its parent but is listed after it, so the list does not follow
    // the order in which the monitors were made.
    EXPECT_EQ(MonitoredDirectories(), (Paths{scratch_.Path(), scratch_.PathOf("not-yet")}));
}

TEST_F(DirectoryMonitors, ADirectoryOnAUserSpaceMountIsNeverMonitored) {
    SlowMount mount{ONDREL_SLOW_FS_PATH, std::chrono::microseconds{0}};
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Failure();
    }
    // The mount table is read when asked, so without this look the new mount would still count as
    // local. The folder is then made on the backing side and reached through the mount.
    LookAtMountTable();
    std::filesystem::create_directory(mount.BackingPath("folder"));

    EXPECT_EQ(MonitorDirectory(mount.MountPath("folder")), MonitorState::kNotLocal);
    EXPECT_FALSE(DirectoryMonitored(mount.MountPath("folder")));
    LookAtMountTable();  // what the mount table says once the mount is gone is no business here
}

TEST_F(DirectoryMonitors, AMonitorThatSawItsDirectoryGoIsMadeAgainForTheNewOne) {
    const std::string folder = scratch_.MakeDirectory("folder");
    ASSERT_EQ(MonitorDirectory(folder), MonitorState::kWatching);

    TellWhenPathsSettle(CountSettledNotice);
    std::filesystem::remove(folder);
    ASSERT_TRUE(
        RunLoopUntil([&folder] { return !DirectoryMonitored(folder); }, std::chrono::seconds(10),
                     [&folder] { return "still monitoring " + testing::PrintToString(folder); }));
    EXPECT_EQ(LastMonitorState(folder), MonitorState::kLost);
    EXPECT_EQ(settledNotices, 1) << "the one who listens is told of the loss";
    EXPECT_TRUE(NoticesWereLost());
    EXPECT_FALSE(NoticesWereLost()) << "said once";
    EXPECT_EQ(MonitorDirectory(folder), MonitorState::kMissing);

    std::filesystem::create_directory(folder);
    // An inotify watch belongs to the directory itself, not to its name, so the new folder at the
    // old path needs a watch of its own; the write below proves that it has one.
    EXPECT_EQ(MonitorDirectory(folder), MonitorState::kWatching);
    const std::string path = scratch_.WriteFile("folder/a.txt", "new\n");
    EXPECT_TRUE(NoticeArrives(path));
}

TEST_F(DirectoryMonitors, EndingTheMonitorsEndsTheirNotices) {
    const std::string first = scratch_.MakeDirectory("first");
    const std::string second = scratch_.MakeDirectory("second");
    ASSERT_EQ(MonitorDirectory(first), MonitorState::kWatching);
    // This path is still waiting when the monitors stop, which shows that stopping drops waiting
    // paths along with the monitors.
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

// What a real change tells: a writer that closed the file, or a rename into place, ends the
// save, and the path settles after the short settle time; anything else waits the full one.
TEST_F(DirectoryMonitors, AWriterThatIsDoneEndsTheSettleTimeEarly) {
    struct Case {
        const char* change;
        bool finished;
    };
    const std::string path = scratch_.WriteFile("a.txt", "first\n");
    const std::string temporary = scratch_.PathOf("a.txt.tmp");
    ASSERT_EQ(MonitorDirectory(scratch_.Path()), MonitorState::kWatching);
    for (const Case& change : {Case{"a save in place", true}, Case{"a rename into place", true},
                               Case{"attributes only", false}}) {
        SCOPED_TRACE(change.change);
        if (std::string(change.change) == "a save in place") {
            scratch_.WriteFile("a.txt", "second\n");
        } else if (std::string(change.change) == "a rename into place") {
            // The unnamed stream is destroyed at the end of this statement, which closes the file
            // before the rename.
            std::ofstream(temporary) << "third\n";
            ASSERT_EQ(std::rename(temporary.c_str(), path.c_str()), 0);
        } else {
            SetModifiedTime(path, 1'700'000'000);
        }
        ASSERT_TRUE(NoticeArrives(path));

        AdvanceSettleClock(kFinishedSettleMilliseconds);
        const Paths settled = TakeSettledPaths();
        // The list is searched, not compared whole, because the rename case can settle a.txt.tmp
        // as well.
        EXPECT_EQ(std::find(settled.begin(), settled.end(), path) != settled.end(), change.finished)
            << testing::PrintToString(settled);
        // The full settle time passes and the paths are taken, so nothing waits when the next case
        // starts; a leftover a.txt would satisfy NoticeArrives before the new change was seen.
        AdvanceSettleClock(kSettleMilliseconds);
        TakeSettledPaths();
        EXPECT_TRUE(PathsWaitingForSettleTime().empty());
    }
}

TEST_F(DirectoryMonitors, TwoClosedWritesTenMillisecondsApartSettleOnce) {
    const std::string path = scratch_.PathOf("a.txt");
    InjectFinishedFileNotice(path);
    AdvanceSettleClock(10);
    InjectFinishedFileNotice(path);
    // With S for kFinishedSettleMilliseconds, the first write alone would settle at S and the
    // second, made at 10, at S + 10. The clock now goes to 10 + S - 1 = S + 9: the first write's
    // time has passed and the path still waits for one more millisecond.
    AdvanceSettleClock(kFinishedSettleMilliseconds - 1);
    EXPECT_TRUE(TakeSettledPaths().empty()) << "the second write joined the first";

    AdvanceSettleClock(1);
    EXPECT_EQ(TakeSettledPaths(), Paths{path});
}

// The kernel drops notices past its queue's length (fs.inotify.max_queued_events) and says
// so; the notices that alternate between two files are never merged into one.
TEST_F(DirectoryMonitors, AQueueThatOverflowedIsToldAsNoticesLost) {
    const std::string first = scratch_.WriteFile("a.txt", "");
    const std::string second = scratch_.WriteFile("b.txt", "");
    ASSERT_EQ(MonitorDirectory(scratch_.Path()), MonitorState::kWatching);
    long queueLength = 0;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queueLength;
    ASSERT_GT(queueLength, 0);
    ASSERT_LT(queueLength, 1'000'000) << "too long a queue to fill here";
    TellWhenPathsSettle(CountSettledNotice);

    // The loop is not run while the files change, so nothing empties the queue. Counting from 0 to
    // queueLength makes one change more than the queue holds: a length of 4 would give 5 changes,
    // to a, b, a, b, a.
    for (long change = 0; change <= queueLength; ++change) {
        SetModifiedTime(change % 2 == 0 ? first : second, 1'700'000'000 + change);
    }

    ASSERT_TRUE(RunLoopUntil([] { return settledNotices > 0; }, std::chrono::seconds(10),
                             [] { return std::string("the loss was not told"); }));
    EXPECT_TRUE(NoticesWereLost());
    EXPECT_TRUE(DirectoryMonitored(scratch_.Path())) << "the monitor itself goes on";
}

}  // namespace
