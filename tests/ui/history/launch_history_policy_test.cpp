// SPDX-License-Identifier: GPL-3.0-or-later
// What the busy policy does as a user sees it in the real program: Test Entry while the last
// launch runs, the rows of Launch History and the row's tooltip saying what the policy did,
// and the Stop button of Launch History.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog/dialog_box.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "scan/busy_launch.h"
#include "services/launches/launch_control.h"
#include "services/launches/launch_records.h"
#include "tests/support/child_processes.h"
#include "tests/support/entry_list_box.h"
#include "tests/support/program_launch_printer.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "ui/history/launch_history.h"
#include "ui/main_window/entry_tips.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

using namespace std::chrono_literals;

// Runs a real job script through Test Entry under one busy policy per test, and follows it through
// the launch records, the row's tooltip and the history window. Start comes first: it writes the
// profile with the policy's number (3 skips, 2 restarts, 1 queues), opens the session and selects
// the row. TestEntry then asks for a launch, and WaitForRunning runs the loop until the records
// show it. The job never ends by itself, so each test has to end it, through the Stop button, a
// restart or StopLaunch. Records are read newest first, so index 0 changes whenever one is added.
const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);
// The ids of Launch History's lists and buttons.
constexpr int kLaunchList = 1;
constexpr int kStopButton = 3;

// Asks for the length first and then lets the list write into a string of that size. The row has
// to exist, since the length is used unchecked.
std::string RowText(HWND list, int row) {
    std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, row, 0)), '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    return text;
}

class LaunchPolicyTest : public testing::Test {
  protected:
    void SetUp() override {
        const char* saved = std::getenv("XDG_STATE_HOME");
        // An unset variable is kept as an empty string and put back as empty, which the XDG rules
        // treat like unset.
        savedStateHome_ = saved != nullptr ? saved : "";
        setenv("XDG_STATE_HOME", files_.MakeDirectory("state").c_str(), 1);
    }
    void TearDown() override {
        // The session goes first, so the program never runs with the restored state directory.
        session_.reset();
        setenv("XDG_STATE_HOME", savedStateHome_.c_str(), 1);
    }

    // The watched file's command is a job that runs until it is stopped.
    void Start(const std::string& busy) {
        watched_ = MakeFileAt(files_, "build.txt", kSaved);
        EntrySectionKeys entry = PlainEntry(watched_);
        // The short sleep keeps the loop from using up the processor.
        entry.commandLine =
            files_.WriteFile("job.sh", "#!/bin/sh\nwhile :; do sleep 0.05; done\n", 0755);
        std::string profile = ProfileText({entry});
        // "Track=1" and its line end are 8 characters, so the Busy line lands directly after them,
        // in the same section. The profile text must contain that line: without it, find's npos
        // plus 8 would wrap round to position 7.
        profile.insert(profile.find("Track=1\n") + 8, "Busy=" + busy + "\n");
        session_ = std::make_unique<ProgramSession>(profile);
        // The menu commands used by the tests act on the selected row.
        ClickListRow(0);
        session_->Pump();
    }

    void TestEntry() {
        ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_TEST_ENTRY));
        session_->Pump();
    }

    // Waits until count records of the watched file are there and the newest is running.
    void WaitForRunning(std::size_t count) {
        ASSERT_TRUE(RunLoopUntil(
            [&] {
                // The count is compared first, so front() is not reached on an empty list; count
                // therefore has to be at least 1. The count alone would not do, because a skipped
                // launch adds a record too.
                return LaunchRecordsNewestFirst().size() == count &&
                       RunningLaunchOf(watched_) == LaunchRecordsNewestFirst().front().id;
            },
            10s, [] { return "launches " + testing::PrintToString(LaunchRecordsNewestFirst()); }));
        session_->Pump();
    }

    // StopLaunch only asks for the end, here with a callback that does nothing; the wait below
    // sees it happen. An id of 0 from RunningLaunchOf means that nothing runs.
    void StopEverything() {
        for (const ProgramLaunch& launch : LaunchRecordsNewestFirst()) {
            if (launch.outcome == LaunchOutcome::Running) {
                StopLaunch(
                    launch.id, 0, [](void*) {}, nullptr);
            }
        }
        EXPECT_TRUE(
            RunLoopUntil([&] { return RunningLaunchOf(watched_) == 0; }, 10s,
                         [] { return testing::PrintToString(LaunchRecordsNewestFirst()); }));
    }

    TemporaryDirectory files_{"ondrel-policy"};
    std::string watched_;
    std::unique_ptr<ProgramSession> session_;

  private:
    std::string savedStateHome_;
};

TEST_F(LaunchPolicyTest, UnderSkipTestEntrySaysTheLastLaunchStillRunsAndStopEndsIt) {
    Start("3");
    TestEntry();
    WaitForRunning(1);
    // Scripted only now, because the first Test Entry shows no box and the second one does.
    ScriptMessageBoxAnswers({{IDOK, {}}});
    TestEntry();
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(MessageBoxesShown()[0].caption, "Test Entry");
    EXPECT_NE(MessageBoxesShown()[0].text.find("The last launch of " + watched_ + " still runs"),
              std::string::npos)
        << MessageBoxesShown()[0].text;
    ASSERT_EQ(LaunchRecordsNewestFirst().size(), 2u) << "a skipped record, nothing started";
    EXPECT_EQ(LaunchRecordsNewestFirst()[0].outcome, LaunchOutcome::Skipped);
    const std::string tip = EntryRowTip(0);
    EXPECT_NE(tip.find(", skipped: still running"), std::string::npos) << tip;

    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_LAUNCH_HISTORY));
    session_->Pump();
    HWND history = LaunchHistoryWindow();
    ASSERT_NE(history, nullptr);
    HWND launches = GetDlgItem(history, kLaunchList);
    HWND stop = GetDlgItem(history, kStopButton);
    ASSERT_NE(stop, nullptr);
    EXPECT_NE(RowText(launches, 0).find(watched_ + "  skipped: still running"), std::string::npos)
        << RowText(launches, 0);
    EXPECT_FALSE(IsWindowEnabled(stop)) << "the selected launch, the skip, does not run";

    // Row 0 is the skip, so the running launch is row 1; selecting it is what enables Stop.
    QTest::mouseClick(ListBoxViewport(launches), Qt::LeftButton, Qt::NoModifier,
                      ListBoxRowRect(launches, 1).center());
    session_->Pump();
    ASSERT_TRUE(IsWindowEnabled(stop)) << RowText(launches, 1);
    QTest::mouseClick(WidgetOfWindow(stop), Qt::LeftButton);
    session_->Pump();
    // Kept as an id so that every turn of the wait looks the record up afresh and sees its new
    // outcome.
    const std::uint64_t id = LaunchRecordsNewestFirst()[1].id;
    ASSERT_TRUE(
        RunLoopUntil([&] { return LaunchRecordById(id)->outcome != LaunchOutcome::Running; }, 10s,
                     [&] { return testing::PrintToString(*LaunchRecordById(id)); }));
    // Lets the open window take in the changed record before its row and button are read.
    session_->Pump();
    EXPECT_EQ(LaunchRecordById(id)->outcome, LaunchOutcome::Killed);
    EXPECT_EQ(LaunchRecordById(id)->signal, 15) << "SIGTERM ended it";
    EXPECT_NE(RowText(launches, 1).find("killed by signal 15"), std::string::npos)
        << RowText(launches, 1);
    EXPECT_FALSE(IsWindowEnabled(stop));
}

TEST_F(LaunchPolicyTest, UnderRestartTestEntryStopsTheRunningLaunchAndSaysSo) {
    Start("2");
    TestEntry();
    WaitForRunning(1);
    // A copy, because after the restart index 0 is the second launch, while the first one's id and
    // process id are still needed.
    const ProgramLaunch first = LaunchRecordsNewestFirst()[0];
    TestEntry();
    TestEntry();  // while the stop waits: nothing starts twice
    WaitForRunning(2);
    EXPECT_EQ(LaunchRecordById(first.id)->outcome, LaunchOutcome::Killed);
    const ProgramLaunch second = LaunchRecordsNewestFirst()[0];
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves open
    // what follows "after".
    EXPECT_EQ(second.policyNote.rfind(
                  "restarted: stopped process " + std::to_string(first.processId) + " after ", 0),
              0u)
        << testing::PrintToString(second);
    const std::string tip = EntryRowTip(0);
    EXPECT_NE(tip.find(", running (restarted: stopped process "), std::string::npos) << tip;
    // Gives a third launch, had the double request caused one, a chance to appear before the
    // count.
    session_->Pump();
    EXPECT_EQ(LaunchRecordsNewestFirst().size(), 2u)
        << testing::PrintToString(LaunchRecordsNewestFirst());
    StopEverything();
}

TEST_F(LaunchPolicyTest, UnderQueueOneMoreLaunchFollowsTheEndForEveryChangeMeanwhile) {
    Start("1");
    TestEntry();
    WaitForRunning(1);
    TestEntry();
    TestEntry();
    // Both requests wait as one: the running launch and two requests make 2 records in the end,
    // not 3.
    EXPECT_EQ(LaunchRecordsNewestFirst().size(), 1u) << "nothing starts while it runs";
    StopLaunch(
        LaunchRecordsNewestFirst()[0].id, 0, [](void*) {}, nullptr);
    WaitForRunning(2);
    EXPECT_EQ(LaunchRecordsNewestFirst()[0].policyNote, "queued");
    const std::string tip = EntryRowTip(0);
    EXPECT_NE(tip.find(", running (queued)"), std::string::npos) << tip;
    // Ending the second launch also shows that the queue is empty, as the count stays at 2
    // afterwards.
    StopEverything();
    session_->Pump();
    EXPECT_EQ(LaunchRecordsNewestFirst().size(), 2u);
}

// An entry removed while its launch waits launches nothing when its turn comes.
TEST_F(LaunchPolicyTest, AQueuedLaunchOfARemovedEntryStartsNothing) {
    Start("1");
    TestEntry();
    WaitForRunning(1);
    TestEntry();
    // Answers the question that Remove File asks; with Yes the row goes, though its job still
    // runs.
    ScriptMessageBoxAnswers({{IDYES, {}}});
    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_REMOVE_FILE));
    session_->Pump();
    ASSERT_EQ(ListBoxRows().size(), 0u) << testing::PrintToString(MessageBoxesShown());
    // Removing the entry does not take the launch out of the queue; it is dropped only when its
    // turn comes.
    EXPECT_TRUE(LaunchWaitsFor(watched_));
    StopEverything();
    // Waits for the queue to let go of the launch, not just for the job's end; counting earlier
    // could miss a late start.
    EXPECT_TRUE(RunLoopUntil([&] { return !LaunchWaitsFor(watched_); }, 10s,
                             [] { return std::string("a launch still waits"); }));
    session_->Pump();
    EXPECT_EQ(LaunchRecordsNewestFirst().size(), 1u)
        << testing::PrintToString(LaunchRecordsNewestFirst());
}

}  // namespace
