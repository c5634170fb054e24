// SPDX-License-Identifier: GPL-3.0-or-later
// Instant Reaction as a user meets it: the real program started with a prepared profile, real
// files saved in real directories under real monitors, the kernel's notices given and the
// settle times ended through the test seam, and the launches of the recorder counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/file_notice_seam.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "platform/window/window_system_answer.h"
#include "scan/scan_timer.h"
#include "services/watching/directory_monitors.h"
#include "services/watching/file_notices.h"
#include "services/watching/mount_kinds.h"
#include "store/preferences.h"
#include "tests/support/child_processes.h"
#include "tests/support/entry_list_box.h"
#include "tests/support/program_session.h"
#include "tests/support/recorder_log.h"
#include "tests/support/slow_mount.h"
#include "tests/support/test_files.h"
#include "ui/main_window/entry_tips.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);
const std::string kInstantOn = "Time=60\nVersion=1.0\nInstant=1\n";

class InstantReaction : public testing::Test {
  protected:
    void SetUp() override { SetRecorderLog(files_.PathOf("recorder.log")); }
    void TearDown() override {
        session_.reset();
        InstantReactionOn = 0;
        LookAtMountTable();
    }

    std::string File(const std::string& name) { return MakeFileAt(files_, name, kSaved); }

    void Start(const std::vector<std::string>& paths, const std::string& preferences) {
        std::vector<EntrySectionKeys> entries;
        for (const std::string& path : paths) {
            entries.push_back(PlainEntry(path));
        }
        Start(entries, preferences);
    }
    void Start(const std::vector<EntrySectionKeys>& entries, const std::string& preferences) {
        session_ = std::make_unique<ProgramSession>(ProfileText(entries, preferences));
    }
    bool Pump() { return session_->Pump(); }

    // The kernel's notice for the path, and its settle time over: the check runs in the turn
    // of the loop that the settled notice posts.
    void NoticeSettles(const std::string& path) {
        InjectFileNotice(path);
        EndSettleTimes();
        Pump();
    }

    // A notice from the kernel comes from outside the process: the loop runs until it is there.
    static WaitResult RunLoopUntilNoticed(const std::string& path) {
        return RunLoopUntil(
            [&path] {
                const std::vector<std::string> waiting = PathsWaitingForSettleTime();
                return std::find(waiting.begin(), waiting.end(), path) != waiting.end();
            },
            std::chrono::seconds(10),
            [] {
                return "paths waiting to settle " +
                       testing::PrintToString(PathsWaitingForSettleTime());
            });
    }

    static unsigned Starts() { return LastLaunchRequest().count; }

    static std::string LastLineOfTip(int row) {
        const std::string tip = EntryRowTip(row);
        return tip.substr(tip.rfind('\n') + 1);
    }

    TemporaryDirectory files_{"ondrel-instant"};
    std::unique_ptr<ProgramSession> session_;
};

TEST_F(InstantReaction, IsTheThirdCheckedItemOfPreferencesWrittenAloneWhenToggled) {
    const std::string watched = File("a.txt");
    Start({watched}, "Time=60\nVersion=1.0\n");
    std::vector<std::string> items;
    for (const MenuPopupView& popup : MenuBarOf(MainWindow)) {
        if (popup.text == "&Preferences") {
            for (const MenuItemView& item : popup.items) {
                items.push_back(item.text);
            }
        }
    }
    EXPECT_EQ(items, (std::vector<std::string>{"&Timer Settings...", "&Association Warning",
                                               "&Hide Icon", "&Instant Reaction", "&Pause Watching",
                                               "Start at &Login"}));
    EXPECT_FALSE(MenuItemChecked(MainWindow, IDM_INSTANT_REACTION));
    EXPECT_EQ(MonitoredDirectoryCount(), 0u) << "off by default: no monitor";
    const std::string tipWhenOff = EntryRowTip(0);

    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_INSTANT_REACTION));
    Pump();
    EXPECT_TRUE(MenuItemChecked(MainWindow, IDM_INSTANT_REACTION));
    EXPECT_EQ(ReadProfileFile(),
              ProfileText({PlainEntry(watched)}, "Time=60\nVersion=1.0\nInstant=1\n"));
    EXPECT_TRUE(DirectoryMonitored(files_.Path() + "/"));
    EXPECT_EQ(EntryRowTip(0).substr(0, tipWhenOff.size() + 16), tipWhenOff + "\nlast looked at ");
    EXPECT_EQ(LastLineOfTip(0), "watched instantly");

    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_INSTANT_REACTION));
    Pump();
    EXPECT_FALSE(MenuItemChecked(MainWindow, IDM_INSTANT_REACTION));
    EXPECT_EQ(ProfileValue("ONDREL", "Instant"), "0");
    EXPECT_EQ(ProfileValue("ONDREL", "AssociationWarning"), "<missing>");
    EXPECT_EQ(ProfileValue("ONDREL", "HideIcon"), "<missing>");
    EXPECT_EQ(MonitoredDirectoryCount(), 0u) << "every monitor goes at once";
    EXPECT_EQ(EntryRowTip(0), tipWhenOff);
    EXPECT_TRUE(MessageBoxesShown().empty());
}

// The notice comes from the kernel itself here: the loop runs until the real monitor has it.
TEST_F(InstantReaction, SavingAWatchedFileLaunchesItOnce) {
    const std::string watched = File("a.txt");
    const std::string other = File("b.txt");
    Start({watched, other}, kInstantOn);
    ASSERT_TRUE(DirectoryMonitored(files_.Path() + "/"));
    EXPECT_EQ(LastLineOfTip(0), "watched instantly");

    files_.WriteFile("a.txt", "saved\n");
    SetModifiedTime(watched, kSaved + 30);
    ASSERT_TRUE(RunLoopUntilNoticed(watched));
    EndSettleTimes();
    Pump();

    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(LastLaunchRequest().file, watched);
    EXPECT_EQ(WaitForRecordedLaunches(files_.PathOf("recorder.log"), 1).size(), 1u);
    EXPECT_EQ(ListBoxRows()[0], RowFor(watched));
    EXPECT_EQ(ProfileValue(watched, "Date/Time").substr(11), "10:00:30");

    NoticeSettles(watched);  // a further notice of the same save
    ASSERT_TRUE(FireTimer(MainWindow, kScanTimerId));
    Pump();
    EXPECT_EQ(Starts(), 1u) << "launched once";
}

TEST_F(InstantReaction, AnAtomicSaveLaunchesOnce) {
    const std::string watched = File("a.txt");
    Start({watched}, kInstantOn);
    const std::string temporary = MakeFileAt(files_, "a.txt.tmp", kSaved + 30);

    ASSERT_EQ(std::rename(temporary.c_str(), watched.c_str()), 0);
    // As the kernel tells it: the temporary file made, then renamed over the watched one.
    InjectFileNotice(temporary);
    InjectFileNotice(watched);
    EndSettleTimes();
    Pump();

    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(LastLaunchRequest().file, watched);
    // The kernel's own notices of the same save, whenever they came.
    EndSettleTimes();
    Pump();
    EXPECT_EQ(Starts(), 1u);
}

TEST_F(InstantReaction, TwoSavesHalfASecondApartLaunchTwice) {
    const std::string watched = File("a.txt");
    Start({watched}, kInstantOn);
    const std::string rowBefore = ListBoxRows()[0];

    SetModifiedTime(watched, kSaved, 200'000'000);
    NoticeSettles(watched);
    EXPECT_EQ(Starts(), 1u);
    SetModifiedTime(watched, kSaved, 700'000'000);
    NoticeSettles(watched);
    EXPECT_EQ(Starts(), 2u);
    EXPECT_EQ(ListBoxRows()[0], rowBefore) << "the stamp text cannot tell the saves apart";

    // The pass finds the time the last check took, and the check of an unchanged file nothing.
    ASSERT_TRUE(FireTimer(MainWindow, kScanTimerId));
    Pump();
    NoticeSettles(watched);
    EXPECT_EQ(Starts(), 2u);
}

TEST_F(InstantReaction, AFileOnADirectoryThatCannotBeMonitoredIsStillLaunchedByThePass) {
    SlowMount mount{ONDREL_SLOW_FS_PATH, std::chrono::microseconds{0}};
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Failure();
    }
    std::filesystem::create_directory(mount.BackingPath("folder"));
    const std::string backing = mount.BackingPath("folder/remote.txt");
    std::ofstream(backing) << "first\n";
    SetModifiedTime(backing, kSaved);
    const std::string watched = mount.MountPath("folder/remote.txt");
    // The recorder is started as a program: no application is asked about a file on the mount.
    EntrySectionKeys entry = PlainEntry(watched);
    entry.commandLine = RecorderProgram() + " remote";
    entry.workDir = "";
    Start(std::vector<EntrySectionKeys>{entry}, kInstantOn);
    EXPECT_FALSE(DirectoryMonitored(mount.MountPath("folder/")));
    EXPECT_EQ(MonitoredDirectoryCount(), 0u);
    EXPECT_EQ(LastLineOfTip(0), "watched every 60 s: on a network mount");

    SetModifiedTime(backing, kSaved + 30);
    ASSERT_TRUE(FireTimer(MainWindow, kScanTimerId));
    Pump();

    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(LastLaunchRequest().file, RecorderProgram());
}

TEST_F(InstantReaction, TheWatchLimitIsToldOnceNamingItAndTheDirectoriesWaitForThePass) {
    const std::string first = MakeFileAt(files_, "one/a.txt", kSaved);
    const std::string second = MakeFileAt(files_, "two/b.txt", kSaved);
    RefuseWatchesAsAtTheLimit(true);
    ScriptMessageBoxAnswers({{IDOK, nullptr}});
    Start({first, second}, kInstantOn);

    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    const MessageBoxShown box = MessageBoxesShown()[0];
    EXPECT_EQ(box.owner, MainWindow);
    EXPECT_EQ(box.caption, "Instant Reaction");
    EXPECT_NE(box.text.find(" " + std::to_string(InotifyWatchLimit()) + " "), std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("fs.inotify.max_user_watches"), std::string::npos) << box.text;
    const std::string atTheLimit =
        "watched every 60 s: the kernel's watch limit "
        "(fs.inotify.max_user_watches = " +
        std::to_string(InotifyWatchLimit()) + ") is reached";
    EXPECT_EQ(LastLineOfTip(0), atTheLimit);
    EXPECT_EQ(LastLineOfTip(1), atTheLimit);
    SetModifiedTime(first, kSaved + 30);
    ASSERT_TRUE(FireTimer(MainWindow, kScanTimerId));
    Pump();
    EXPECT_EQ(Starts(), 1u) << "the pass launches the change of a polled entry";
    EXPECT_EQ(LastLaunchRequest().file, first);
    EXPECT_EQ(MessageBoxesShown().size(), 1u) << "told once, not per directory or pass"
                                              << "\n"
                                              << ::testing::PrintToString(MessageBoxesShown());

    RefuseWatchesAsAtTheLimit(false);
    ASSERT_TRUE(FireTimer(MainWindow, kScanTimerId));
    Pump();
    EXPECT_EQ(LastLineOfTip(0), "watched instantly");
    EXPECT_EQ(LastLineOfTip(1), "watched instantly");

    // Turned off and on again at the limit: still the one box of the session.
    RefuseWatchesAsAtTheLimit(true);
    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_INSTANT_REACTION));
    Pump();
    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_INSTANT_REACTION));
    Pump();
    EXPECT_EQ(LastLineOfTip(0), atTheLimit);
    EXPECT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
}

TEST_F(InstantReaction, ADirectoryThatAppearsLaterIsMonitoredFromTheNextPass) {
    const std::string watched = files_.PathOf("later/a.txt");
    Start({watched}, kInstantOn);
    EXPECT_FALSE(DirectoryMonitored(files_.PathOf("later/")));
    EXPECT_EQ(LastLineOfTip(0), "watched every 60 s: its folder does not exist");

    files_.MakeDirectory("later");
    ASSERT_TRUE(FireTimer(MainWindow, kScanTimerId));
    Pump();
    EXPECT_TRUE(DirectoryMonitored(files_.PathOf("later/")));
    EXPECT_EQ(Starts(), 0u);

    MakeFileAt(files_, "later/a.txt", kSaved);
    NoticeSettles(watched);
    EXPECT_EQ(Starts(), 1u) << "a file that appears counts as a change";
    EXPECT_EQ(ListBoxRows()[0], RowFor(watched));
}

TEST_F(InstantReaction, ADeletedFileIsMarkedAtOnceAndLaunchedWhenItIsBack) {
    const std::string watched = File("a.txt");
    Start({watched}, kInstantOn);

    std::filesystem::remove(watched);
    NoticeSettles(watched);
    EXPECT_EQ(ListBoxRows()[0], "  File Does Not Exist         File: " + watched);
    EXPECT_EQ(Starts(), 0u);

    MakeFileAt(files_, "a.txt", kSaved + 60);
    NoticeSettles(watched);
    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(ListBoxRows()[0], RowFor(watched));
}

// A notice that settles while the program waits inside a message (for a slow mount) is checked
// only once the loop delivers the message it posted.
TEST_F(InstantReaction, ASettledNoticeIsCheckedInATurnOfTheLoopNeverInsideAWait) {
    const std::string watched = File("a.txt");
    Start({watched}, kInstantOn);
    SetModifiedTime(watched, kSaved + 30);

    InjectFileNotice(watched);
    EndSettleTimes();
    AnswerWindowSystem();
    EXPECT_EQ(Starts(), 0u);

    Pump();
    EXPECT_EQ(Starts(), 1u);
}

TEST_F(InstantReaction, ANoticeOfAFileNoEntryWatchesLaunchesNothing) {
    const std::string watched = File("a.txt");
    Start({watched}, kInstantOn);
    SetModifiedTime(watched, kSaved + 30);  // changed, but no notice names it

    NoticeSettles(files_.PathOf("unwatched.txt"));

    EXPECT_EQ(Starts(), 0u);
}

// A writer that closed the file ends the settle time early: the real notices of a plain save
// and of an editor's save (a temporary renamed over the file) settle after the short settle
// time, on the test's own clock, and each launches once.
TEST_F(InstantReaction, APlainSaveAndAnEditorsSaveEachLaunchOnceAfterTheShortSettleTime) {
    const std::string watched = File("a.txt");
    Start({watched}, kInstantOn);

    files_.WriteFile("a.txt", "saved\n");
    ASSERT_TRUE(RunLoopUntilNoticed(watched));
    AdvanceSettleClock(kFinishedSettleMilliseconds);
    Pump();
    EXPECT_EQ(Starts(), 1u) << "a plain save";

    const std::string temporary = files_.WriteFile(".a.txt.swp", "edited\n");
    ASSERT_EQ(std::rename(temporary.c_str(), watched.c_str()), 0);
    ASSERT_TRUE(RunLoopUntilNoticed(watched));
    AdvanceSettleClock(kFinishedSettleMilliseconds);
    Pump();
    EXPECT_EQ(Starts(), 2u) << "an editor's save";
    AdvanceSettleClock(kSettleMilliseconds);  // the temporary file's own notices
    Pump();
    EXPECT_EQ(Starts(), 2u);
    EXPECT_EQ(LastLaunchRequest().file, watched);
}

TEST_F(InstantReaction, TwoClosedWritesTenMillisecondsApartLaunchOnce) {
    const std::string watched = File("a.txt");
    Start({watched}, kInstantOn);

    SetModifiedTime(watched, kSaved + 30);
    InjectFinishedFileNotice(watched);
    AdvanceSettleClock(10);
    Pump();
    SetModifiedTime(watched, kSaved + 30, 10'000'000);
    InjectFinishedFileNotice(watched);
    AdvanceSettleClock(kFinishedSettleMilliseconds);
    Pump();
    AdvanceSettleClock(kSettleMilliseconds);
    Pump();

    EXPECT_EQ(Starts(), 1u);
}

// Notices the kernel could not keep may have named any file: the pass runs at once.
TEST_F(InstantReaction, AnOverflowOfTheKernelsNoticesRunsAPassAtOnce) {
    const std::string watched = File("a.txt");
    const std::string other = File("b.txt");
    Start({watched, other}, kInstantOn);
    SetModifiedTime(other, kSaved + 30);  // changed, and its notice lost

    InjectNoticeQueueOverflow();
    Pump();

    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(LastLaunchRequest().file, other);
    EXPECT_EQ(LastLineOfTip(1), "watched instantly") << "the monitors go on";
}

// A folder that goes under its monitor: the pass runs at once, and its entry is polled.
TEST_F(InstantReaction, AMonitorThatEndsRunsAPassAndItsEntryIsPolled) {
    const std::string watched = MakeFileAt(files_, "folder/a.txt", kSaved);
    Start({watched}, kInstantOn);
    ASSERT_EQ(LastLineOfTip(0), "watched instantly");

    std::filesystem::remove_all(files_.PathOf("folder"));
    ASSERT_TRUE(RunLoopUntil(
        [this] {
            Pump();
            return ListBoxRows()[0].find("File Does Not Exist") != std::string::npos;
        },
        std::chrono::seconds(10), [] { return "rows " + testing::PrintToString(ListBoxRows()); }));

    EXPECT_EQ(LastLineOfTip(0), "watched every 60 s: its folder does not exist");
    EXPECT_EQ(Starts(), 0u);
}

}  // namespace
