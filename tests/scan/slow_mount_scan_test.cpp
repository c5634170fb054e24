// SPDX-License-Identifier: GPL-3.0-or-later
// The change scan over the project's slow file system: files asked for together, a hung file
// left as it was while every other file is launched, and the pass seeing what a launch changed
// further down the list. Changes are made in the mount's backing folder; the mount mirrors
// them at once (no attribute is cached).

#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "scan/change_scan.h"
#include "scan/entry_reading.h"
#include "services/watching/batch_stat.h"
#include "services/watching/mount_kinds.h"
#include "store/entry_sections.h"
#include "store/preferences.h"
#include "tests/support/program_windows_fixture.h"
#include "tests/support/recorder_entries.h"
#include "tests/support/recorder_log.h"
#include "tests/support/slow_mount.h"
#include "tests/support/test_desktop.h"
#include "tests/support/test_files.h"
#include "tests/support/watch_list_support.h"
#include "ui/main_window/program_windows.h"

namespace {

const std::int64_t kWritten = UtcSeconds(2024, 5, 1, 10, 0, 0);
const std::int64_t kSavedAgain = UtcSeconds(2024, 5, 1, 10, 7, 30);
const std::int64_t kSavedLater = UtcSeconds(2024, 5, 1, 11, 0, 0);
constexpr const char* kHung = "hung/file.txt";

class SlowMountScan : public testing::Test {
  protected:
    void SetUp() override {
        if (!mount_.Mounted()) {
            GTEST_SKIP() << mount_.Failure();
        }
        SetRecorderLog(log_);
        AssociationWarningOn = 0;
    }
    void TearDown() override {
        if (mount_.Mounted()) {
            for (const std::string& name : mount_.HungNames()) {
                mount_.Release(name);
            }
            EXPECT_TRUE(WaitUntilNoRequestIsOut());
        }
    }

    // One entry per name, in row order, each file on the mount in a folder of its own (a held
    // look-up may hold up the others of its folder) and each command line starting the
    // recorder with the name.
    std::vector<WatchEntry*> Watch(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            std::filesystem::create_directories(mount_.BackingPath(Folder(name)));
            std::ofstream(Backing(name)) << "first\n";
            SetModifiedTime(Backing(name), kWritten);
            paths.push_back(mount_.MountPath(name));
        }
        return WatchStartingRecorder(paths, names);
    }

    static std::string Folder(const std::string& name) { return name.substr(0, name.find('/')); }
    std::string Backing(const std::string& name) const { return mount_.BackingPath(name); }
    void Change(const std::string& name, std::int64_t time) const {
        SetModifiedTime(Backing(name), time);
    }

    unsigned Starts() const { return LastLaunchRequest().count; }

    // Waits until the recorder logged count starts; gives the name each was started with.
    std::vector<std::string> LaunchedNames(std::size_t count) const {
        return WaitForLaunchedNames(log_, count);
    }

    const TestDesktop& desktop_ = UseTestDesktop();
    TemporaryDirectory scratch_{"ondrel-slow-scan"};
    std::string log_ = scratch_.PathOf("recorder.log");
    SlowMount mount_{ONDREL_SLOW_FS_PATH, std::chrono::microseconds{0}};
    ProgramWindows windows_;
    WatchListGuard list_;
};

std::vector<std::string> NamesOf(int count, int hungAt) {
    std::vector<std::string> names;
    for (int index = 0; index < count; ++index) {
        names.push_back(index == hungAt ? kHung : "f" + std::to_string(index) + "/file.txt");
    }
    return names;
}

TEST_F(SlowMountScan, AHungFileIsLeftAsItWasAndEveryOtherChangeIsLaunched) {
    constexpr int kHungRow = 40;
    const std::vector<std::string> names = NamesOf(100, kHungRow);
    const std::vector<WatchEntry*> entries = Watch(names);
    const WatchEntry hungBefore = *entries[kHungRow];
    const std::string hungRowBefore = ListBoxRows()[kHungRow];
    ScriptAnswersWithSpares();
    mount_.Hang(kHung);
    for (const std::string& name : names) {
        Change(name, kSavedAgain);
    }
    // Qt's own posted calls run while the pass waits, as the drawing of the window does.
    bool passRunning = true;
    bool calledDuringThePass = false;
    QTimer::singleShot(0, [&] { calledDuringThePass = passRunning; });

    ScanWatchList(MainWindow, FALSE);
    passRunning = false;

    EXPECT_TRUE(calledDuringThePass) << "the window was not kept answering during the wait";
    EXPECT_EQ(Starts(), 99u);
    // The started programs log in their own order.
    std::set<std::string> expected(names.begin(), names.end());
    expected.erase(kHung);
    const std::vector<std::string> launched = LaunchedNames(99);
    EXPECT_EQ(std::set<std::string>(launched.begin(), launched.end()), expected);
    EXPECT_EQ(entries[kHungRow]->stamp.time, hungBefore.stamp.time);
    EXPECT_EQ(ListBoxRows()[kHungRow], hungRowBefore) << "not marked as vanished";
    EXPECT_EQ(entries[kHungRow + 1]->stamp.time, kSavedAgain);
    EXPECT_TRUE(MessageBoxesShown().empty());

    // Still hung: a later pass does not wait for it again, and goes on with the others.
    Change(names[0], kSavedLater);
    ScanWatchList(MainWindow, FALSE);
    EXPECT_EQ(Starts(), 100u);

    // Answering again, the file is compared as usual: the change made during the hang is
    // launched, once.
    mount_.Release(kHung);
    ASSERT_TRUE(WaitUntilNoRequestIsOut());
    ScanWatchList(MainWindow, FALSE);
    ScanWatchList(MainWindow, FALSE);
    EXPECT_EQ(Starts(), 101u);
    EXPECT_EQ(LaunchedNames(101).back(), kHung);
    EXPECT_EQ(entries[kHungRow]->stamp.time, kSavedAgain);
    EXPECT_EQ(ListBoxRows()[kHungRow], FormatListLine(*entries[kHungRow]));
}

TEST_F(SlowMountScan, APassSeesWhatALaunchChangedFurtherDown) {
    const std::vector<std::string> names = {"first/file.txt", "second/file.txt"};
    const std::vector<WatchEntry*> entries = Watch(names);
    // The first entry's program is missing: while its failure box is up, the second file
    // changes.
    CopyToField(entries[0]->commandLine, scratch_.PathOf("no-such-dir/program"));
    ScriptAnswersWithSpares({{IDOK, [this, &names] { Change(names[1], kSavedAgain); }}});
    Change(names[0], kSavedAgain);

    ScanWatchList(MainWindow, FALSE);

    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(Starts(), 2u);
    EXPECT_EQ(LaunchedNames(1), std::vector<std::string>{names[1]});
    EXPECT_EQ(entries[1]->stamp.time, kSavedAgain);
}

TEST_F(SlowMountScan, AFileThatVanishedIsMarkedAsOnALocalDisk) {
    const std::vector<std::string> names = {"gone/file.txt", "kept/file.txt"};
    const std::vector<WatchEntry*> entries = Watch(names);
    std::filesystem::remove(Backing(names[0]));

    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Starts(), 0u);
    EXPECT_TRUE(IsZeroStamp(entries[0]->stamp));
    EXPECT_TRUE(ListBoxRows()[0].starts_with("  File Does Not Exist"));
}

// Files whose first look missed its deadline (their folder's listing was held) are asked as
// first looks again by the next pass: the listing answers them, though each file's own look-up
// would be held.
TEST_F(SlowMountScan, FirstLooksThatMissedTheirDeadlineAreAnsweredFromTheListingNextPass) {
    std::vector<std::string> names;
    for (int index = 0; index < kFolderListingLeast + 2; ++index) {
        names.push_back("shared/f" + std::to_string(index) + ".txt");
    }
    const std::vector<WatchEntry*> entries = Watch(names);
    for (const std::string& name : names) {
        mount_.Hang(name);
    }
    mount_.Hang("shared");
    LookAtMountTable();  // as the load does: the mount is new
    ReadFirstStamps(entries);
    for (const WatchEntry* entry : entries) {
        ASSERT_TRUE(entry->awaitingAnswer) << FieldText(entry->watchedPath);
    }
    mount_.Release("shared");
    ASSERT_TRUE(WaitUntilNoRequestIsOut());

    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Starts(), 0u);
    const std::vector<std::string> rows = ListBoxRows();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        SCOPED_TRACE(names[row]);
        EXPECT_FALSE(entries[row]->awaitingAnswer);
        EXPECT_EQ(entries[row]->stamp.time, kWritten);
        EXPECT_EQ(rows[row], FormatListLine(*entries[row]));
    }
}

}  // namespace
