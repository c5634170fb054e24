// SPDX-License-Identifier: GPL-3.0-or-later
// The change scan over real files with explicit times, a real profile file, real starts of the
// recorder program and a real list box; message boxes are answered and timers fired through
// the test seam.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "scan/change_scan.h"
#include "scan/scan_timer.h"
#include "store/entry_sections.h"
#include "store/preferences.h"
#include "tests/support/config_home.h"
#include "tests/support/program_windows_fixture.h"
#include "tests/support/recorder_entries.h"
#include "tests/support/recorder_log.h"
#include "tests/support/test_desktop.h"
#include "tests/support/test_files.h"
#include "tests/support/watch_list_support.h"
#include "ui/main_window/program_windows.h"

namespace {

const std::int64_t kLoaded = UtcSeconds(2024, 5, 1, 10, 0, 0);
const std::int64_t kSavedAgain = UtcSeconds(2024, 5, 1, 10, 7, 30);

class ScanTest : public testing::Test {
  protected:
    void SetUp() override {
        SetRecorderLog(log_);
        AssociationWarningOn = 0;
    }

    // One entry per name, row n for the n-th name, each file written at kLoaded and each
    // command line starting the recorder with the name, so that its log tells who was started.
    std::vector<WatchEntry*> Watch(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            paths.push_back(scratch_.WriteFile(name, "first\n"));
            SetModifiedTime(paths.back(), kLoaded);
        }
        return WatchStartingRecorder(paths, names);
    }

    std::string PathOf(const std::string& name) const { return scratch_.PathOf(name); }

    // The number of starts asked of the shell so far.
    unsigned Starts() const { return LastLaunchRequest().count; }

    // Waits until the recorder logged count starts; gives the name each was started with.
    std::vector<std::string> LaunchedNames(std::size_t count) const {
        return WaitForLaunchedNames(log_, count);
    }

    std::string DateTimeIn(const WatchEntry& entry) const {
        ::ProfileContent content = ProfileContent();
        for (const auto& [key, value] : content[entry.watchedPath]) {
            if (key == "Date/Time") {
                return value;
            }
        }
        return "(none)";
    }

    ::ProfileContent ProfileContent() const {
        return ParseProfileContent(ReadProfileIn(UseTestDesktop().configHome));
    }

    // Removes every entry's section, so that any later write of one shows.
    void ForgetSections(const std::vector<WatchEntry*>& entries) const {
        for (const WatchEntry* entry : entries) {
            DeleteEntrySection(entry->watchedPath);
        }
    }

    // Gives every row a text that no list line has, so that any rewrite of one shows.
    static void MarkRows() {
        const std::size_t count = ListBoxRows().size();
        for (std::size_t row = 0; row < count; ++row) {
            ReplaceListBoxRow(static_cast<int>(row), "untouched " + std::to_string(row));
        }
    }

    static std::vector<std::string> MarkedRows(std::size_t count) {
        std::vector<std::string> rows;
        for (std::size_t row = 0; row < count; ++row) {
            rows.push_back("untouched " + std::to_string(row));
        }
        return rows;
    }

    const TestDesktop& desktop_ = UseTestDesktop();
    TemporaryDirectory scratch_{"ondrel-scan"};
    std::string log_ = scratch_.PathOf("recorder.log");
    ProgramWindows windows_;
    WatchListGuard list_;
};

TEST_F(ScanTest, ChangedFileIsLaunchedOnceSavedAndShown) {
    ScriptAnswersWithSpares();
    const std::vector<WatchEntry*> entries = Watch({"a.txt", "b.txt", "c.txt"});
    SelectRow(1);  // the changed row: deleting it loses the selection unless it is put back
    const std::vector<std::string> rowsBefore = ListBoxRows();
    SetModifiedTime(PathOf("b.txt"), kSavedAgain);

    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(LaunchedNames(1), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(entries[1]->stamp.time, kSavedAgain);
    EXPECT_EQ(DateTimeIn(*entries[1]), FormatStampText(*entries[1]));
    EXPECT_NE(DateTimeIn(*entries[1]), DateTimeIn(*entries[0]));
    const std::vector<std::string> rows = ListBoxRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], rowsBefore[0]);
    EXPECT_EQ(rows[1], FormatListLine(*entries[1]));
    EXPECT_NE(rows[1], rowsBefore[1]);
    EXPECT_EQ(rows[2], rowsBefore[2]);
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(ScanTest, PassesWithoutAChangeLaunchWriteAndShowNothing) {
    ScriptAnswersWithSpares();
    const std::vector<WatchEntry*> entries = Watch({"a.txt", "b.txt"});
    SetModifiedTime(PathOf("a.txt"), kSavedAgain);
    ScanWatchList(MainWindow, FALSE);
    ASSERT_EQ(Starts(), 1u);
    ForgetSections(entries);
    MarkRows();
    SelectRow(1);

    ScanWatchList(MainWindow, FALSE);
    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(ProfileContent().count(entries[0]->watchedPath), 0u) << "a section was written";
    EXPECT_EQ(ProfileContent().count(entries[1]->watchedPath), 0u) << "a section was written";
    EXPECT_EQ(ListBoxRows(), MarkedRows(2));
    EXPECT_EQ(SelectedRow(), 1);
}

TEST_F(ScanTest, DeletedFileIsMarkedAndLaunchedWhenItIsBack) {
    ScriptAnswersWithSpares();
    const std::vector<WatchEntry*> entries = Watch({"a.txt", "gone.txt"});
    ASSERT_EQ(unlink(PathOf("gone.txt").c_str()), 0);

    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Starts(), 0u);
    EXPECT_EQ(ListBoxRows()[1], "  File Does Not Exist         File: " + PathOf("gone.txt"));
    EXPECT_EQ(SelectedRow(), LB_ERR) << "no row was selected, and none may be";
    WatchEntry zero;
    EXPECT_EQ(DateTimeIn(*entries[1]), FormatStampText(zero));

    // Still missing: nothing more happens.
    MarkRows();
    ScanWatchList(MainWindow, FALSE);
    EXPECT_EQ(ListBoxRows(), MarkedRows(2));

    scratch_.WriteFile("gone.txt", "back\n");
    SetModifiedTime(PathOf("gone.txt"), kSavedAgain);
    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(LaunchedNames(1), std::vector<std::string>{"gone.txt"});
    EXPECT_EQ(ListBoxRows()[1], FormatListLine(*entries[1]));
    EXPECT_EQ(DateTimeIn(*entries[1]), FormatStampText(*entries[1]));
}

TEST_F(ScanTest, NewSizeWithTheSameTimeIsNoChange) {
    ScriptAnswersWithSpares();
    const std::vector<WatchEntry*> entries = Watch({"a.txt"});
    scratch_.WriteFile("a.txt", "a longer text than before\n");
    SetModifiedTime(PathOf("a.txt"), kLoaded);
    MarkRows();

    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Starts(), 0u);
    EXPECT_EQ(ListBoxRows(), MarkedRows(1));
    EXPECT_EQ(entries[0]->stamp.size, 6) << "the entry keeps its stamp";
}

// The starts of two recorders may log in either order, so the order is read from the shell's
// own answers: each command line names a document that nothing opens, and its "Error" box
// quotes the command line.
TEST_F(ScanTest, TwoChangedFilesAreLaunchedTopRowFirst) {
    const std::vector<WatchEntry*> entries = Watch({"a.txt", "b.txt", "c.txt"});
    const std::string document =
        scratch_.WriteFile(std::string("doc") + kUnassociatedExtension, "data\n");
    CopyToField(entries[0]->commandLine, document + " first");
    CopyToField(entries[2]->commandLine, document + " second");
    SetModifiedTime(PathOf("c.txt"), kSavedAgain);
    SetModifiedTime(PathOf("a.txt"), kSavedAgain);
    ScriptAnswersWithSpares();

    ScanWatchList(MainWindow, FALSE);

    ASSERT_EQ(MessageBoxesShown().size(), 2u) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(MessageBoxesShown()[0].text.rfind(document + " first ", 0), 0u);
    EXPECT_EQ(MessageBoxesShown()[1].text.rfind(document + " second ", 0), 0u);
    EXPECT_EQ(Starts(), 2u);
}

TEST_F(ScanTest, StartUpPassLaunchesOnlyTrackedEntries) {
    ScriptAnswersWithSpares();
    const std::vector<WatchEntry*> entries = Watch({"tracked.txt", "untracked.txt"});
    CopyToField(entries[1]->track, "0");
    SetModifiedTime(PathOf("tracked.txt"), kSavedAgain);
    SetModifiedTime(PathOf("untracked.txt"), kSavedAgain);

    ScanWatchList(MainWindow, TRUE);

    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(LaunchedNames(1), std::vector<std::string>{"tracked.txt"});
    EXPECT_EQ(entries[1]->stamp.time, kLoaded) << "the untracked entry keeps its old stamp";
    EXPECT_EQ(ListBoxRows()[1], FormatListLine(*entries[1]));

    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Starts(), 2u);
    EXPECT_EQ(LaunchedNames(2), (std::vector<std::string>{"tracked.txt", "untracked.txt"}));
    EXPECT_EQ(entries[1]->stamp.time, kSavedAgain);
}

TEST_F(ScanTest, StartUpPassMarksAnUntrackedFileThatVanished) {
    ScriptAnswersWithSpares();
    const std::vector<WatchEntry*> entries = Watch({"untracked.txt"});
    CopyToField(entries[0]->track, "0");
    ASSERT_EQ(unlink(PathOf("untracked.txt").c_str()), 0);

    ScanWatchList(MainWindow, TRUE);

    EXPECT_EQ(Starts(), 0u);
    EXPECT_EQ(ListBoxRows()[0], "  File Does Not Exist         File: " + PathOf("untracked.txt"));
}

// A start that fails shows its box; a tick arrives while it is open and runs a pass inside it.
TEST_F(ScanTest, PassInsideAFailureBoxLaunchesNothingTwice) {
    const std::vector<WatchEntry*> entries = Watch({"fails.txt", "other.txt"});
    CopyToField(entries[0]->commandLine, scratch_.PathOf("no-such-dir/program"));
    ScanIntervalSeconds = 60;
    ASSERT_EQ(StartScanTimer(MainWindow), kScanTimerId);
    SetModifiedTime(PathOf("fails.txt"), kSavedAgain);
    SetModifiedTime(PathOf("other.txt"), kSavedAgain);
    ScriptAnswersWithSpares({{IDOK, [] { FireTimer(MainWindow, kScanTimerId); }}});

    ScanWatchList(MainWindow, FALSE);

    ASSERT_EQ(MessageBoxesShown().size(), 1u) << "the failed start was tried again"
                                              << "\n"
                                              << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(MessageBoxesShown()[0].text, "Path was not found");
    ASSERT_EQ(TickPasses().size(), 1u);
    EXPECT_TRUE(TickPasses()[0].insideMessageBox);
    EXPECT_EQ(TickPasses()[0].startsAfter - TickPasses()[0].startsBefore, 1u)
        << "the inner pass starts the other changed entry, and only that";
    EXPECT_EQ(Starts(), 2u) << "the outer pass finds the other entry unchanged";
    EXPECT_EQ(LaunchedNames(1), std::vector<std::string>{"other.txt"});
    EXPECT_EQ(ListBoxRows()[0], FormatListLine(*entries[0]));
    EXPECT_EQ(ListBoxRows()[1], FormatListLine(*entries[1]));
    StopScanTimer(MainWindow);
}

TEST_F(ScanTest, TimerTicksEveryIntervalAndRunsAPeriodicPass) {
    ScriptAnswersWithSpares();
    for (const UINT seconds : {UINT{60}, UINT{120}, UINT{65535}}) {
        ScanIntervalSeconds = seconds;
        EXPECT_EQ(StartScanTimer(MainWindow), kScanTimerId);
        EXPECT_EQ(TimerPeriodOf(MainWindow, kScanTimerId), DWORD{seconds} * 1000) << seconds;
    }
    const std::vector<WatchEntry*> entries = Watch({"untracked.txt"});
    CopyToField(entries[0]->track, "0");
    SetModifiedTime(PathOf("untracked.txt"), kSavedAgain);

    ASSERT_TRUE(FireTimer(MainWindow, kScanTimerId));
    EXPECT_TRUE(RunUntilIdle());

    ASSERT_EQ(TickPasses().size(), 1u);
    EXPECT_EQ(Starts(), 1u) << "a periodic pass launches untracked entries too";
    EXPECT_EQ(LaunchedNames(1), std::vector<std::string>{"untracked.txt"});
    StopScanTimer(MainWindow);
    EXPECT_EQ(TimerPeriodOf(MainWindow, kScanTimerId), 0u);
    EXPECT_FALSE(FireTimer(MainWindow, kScanTimerId));
    EXPECT_TRUE(MessageBoxesShown().empty());
}

// No window, no timer: the only way the window layer refuses one.
TEST_F(ScanTest, NoTimerEndsTheProgram) {
    ScanIntervalSeconds = 60;
    ScriptAnswersWithSpares();

    EXPECT_EQ(StartScanTimer(nullptr), 0u);

    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    const MessageBoxShown& box = MessageBoxesShown()[0];
    EXPECT_EQ(box.text, "Maximum Timers Exceeded.  Terminating Application.");
    EXPECT_EQ(box.caption, "ONDRELEXE");
    EXPECT_EQ(box.flags, MB_OK | MB_TASKMODAL | MB_ICONEXCLAMATION);
    EXPECT_FALSE(RunUntilIdle()) << "the quit message was not posted";
}

// A pass after the zone changed (in the environment, as under a running program, with nobody
// calling tzset) shows a changed file in the new zone, and takes an unchanged one as unchanged.
TEST_F(ScanTest, AZoneChangedBetweenPassesGivesTheNewZonesText) {
    const ScopedTimeZone tokyo{kFixedZone};
    ScriptAnswersWithSpares();
    const std::vector<WatchEntry*> entries = Watch({"a.txt", "b.txt"});
    ScanWatchList(MainWindow, FALSE);
    ASSERT_EQ(Starts(), 0u);
    MarkRows();

    setenv("TZ", "UTC0", 1);
    SetModifiedTime(PathOf("b.txt"), kSavedAgain);
    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(LaunchedNames(1), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(DateTimeIn(*entries[1]), "05/01/2024 10:07:30");
    const std::vector<std::string> rows = ListBoxRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], MarkedRows(2)[0]);
    EXPECT_EQ(rows[1], "  05/01/2024     10:07:30     File: " + PathOf("b.txt"));
}

// A new modification time is a change even where the stamp text stays the same: a time within
// the same two seconds, or the other of the two hours that share their local time when
// daylight saving ends. The text shown and saved stays as it is.
TEST_F(ScanTest, ANewTimeWithTheSameTextIsAChange) {
    const ScopedTimeZone newYork{kDaylightSavingZone};
    ScriptAnswersWithSpares();
    const std::vector<WatchEntry*> entries = Watch({"a.txt", "b.txt"});
    SetModifiedTime(PathOf("a.txt"), kLoaded + 1);
    SetModifiedTime(PathOf("b.txt"), UtcSeconds(2021, 11, 7, 5, 30, 0));  // 01:30 EDT
    ScanWatchList(MainWindow, FALSE);
    ASSERT_EQ(Starts(), 2u) << "a.txt by its time, b.txt by its new text";
    ASSERT_EQ(LaunchedNames(2).size(), 2u);  // in either order
    MarkRows();

    SetModifiedTime(PathOf("b.txt"), UtcSeconds(2021, 11, 7, 6, 30, 0));  // 01:30 EST
    ScanWatchList(MainWindow, FALSE);
    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Starts(), 3u);
    EXPECT_EQ(LaunchedNames(3).back(), "b.txt");
    EXPECT_EQ(ListBoxRows(),
              (std::vector<std::string>{MarkedRows(2)[0], FormatListLine(*entries[1])}));
    EXPECT_EQ(FormatStampText(*entries[1]), "11/07/2021 01:30:00");
    EXPECT_EQ(DateTimeIn(*entries[1]), "11/07/2021 01:30:00");
}

// Two saves half a second apart, within one two-second step of the stamp text, each launch once;
// a new size written with the same time, to the nanosecond, launches nothing.
TEST_F(ScanTest, TwoSavesHalfASecondApartLaunchTwice) {
    ScriptAnswersWithSpares();
    const std::vector<WatchEntry*> entries = Watch({"a.txt", "other.txt"});
    SetModifiedTime(PathOf("a.txt"), kSavedAgain + 1);
    ScanWatchList(MainWindow, FALSE);
    ASSERT_EQ(LaunchedNames(1), std::vector<std::string>{"a.txt"});
    const std::string text = FormatStampText(*entries[0]);
    const std::string line = FormatListLine(*entries[0]);
    MarkRows();

    SetModifiedTime(PathOf("a.txt"), kSavedAgain + 1, 500'000'000);
    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Starts(), 2u);
    EXPECT_EQ(LaunchedNames(2), (std::vector<std::string>{"a.txt", "a.txt"}));
    EXPECT_EQ(entries[0]->stamp.modifiedNanoseconds, 500'000'000);
    EXPECT_EQ(FormatStampText(*entries[0]), text);
    EXPECT_EQ(DateTimeIn(*entries[0]), text);
    EXPECT_EQ(ListBoxRows(), (std::vector<std::string>{line, MarkedRows(2)[1]}));

    scratch_.WriteFile("a.txt", "a longer text than before\n");
    SetModifiedTime(PathOf("a.txt"), kSavedAgain + 1, 500'000'000);
    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Starts(), 2u) << "a new size with the same time is no change";
    EXPECT_EQ(entries[0]->stamp.size, 6) << "the entry keeps its stamp";
}

// The start-up pass follows the same rule: the stamps were read from the files at the load, so
// a save within the same two seconds since then is a change; an untracked entry waits for the
// first periodic pass, and a file saved at no other time launches nothing.
TEST_F(ScanTest, StartUpPassLaunchesASaveWithinTheSameTwoSeconds) {
    ScriptAnswersWithSpares();
    const std::vector<WatchEntry*> entries = Watch({"tracked.txt", "untracked.txt", "same.txt"});
    CopyToField(entries[1]->track, "0");
    SetModifiedTime(PathOf("tracked.txt"), kLoaded, 500'000'000);
    SetModifiedTime(PathOf("untracked.txt"), kLoaded, 500'000'000);
    SetModifiedTime(PathOf("same.txt"), kLoaded);

    ScanWatchList(MainWindow, TRUE);

    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(LaunchedNames(1), std::vector<std::string>{"tracked.txt"});
    EXPECT_EQ(entries[1]->stamp.modifiedNanoseconds, 0) << "the untracked entry keeps its stamp";

    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Starts(), 2u);
    EXPECT_EQ(LaunchedNames(2), (std::vector<std::string>{"tracked.txt", "untracked.txt"}));
}

}  // namespace
