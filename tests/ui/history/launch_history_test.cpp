// SPDX-License-Identifier: GPL-3.0-or-later
// What a user sees of a launch: the Launch History window, the row's tooltip, the launch
// history file and a desktop notification, for a watched file whose command line fails.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/stamp_text.h"
#include "platform/dialog/dialog_box.h"
#include "platform/testing/test_seam.h"
#include "platform/window/resources.h"
#include "platform/window/user.h"
#include "platform/window/window_class.h"
#include "scan/scan_timer.h"
#include "services/launches/launch_records.h"
#include "store/preferences.h"
#include "tests/support/child_processes.h"
#include "tests/support/entry_list_box.h"
#include "tests/support/notification_bus.h"
#include "tests/support/program_launch_printer.h"
#include "tests/support/program_session.h"
#include "tests/support/program_windows_fixture.h"
#include "tests/support/test_files.h"
#include "ui/history/launch_history.h"
#include "ui/main_window/entry_tips.h"
#include "ui/main_window/program_windows.h"
#include "ui/main_window/win_main.h"
#include "ui/resource_script.h"

namespace {

using namespace std::chrono_literals;

// Runs the program inside the test process with one watched file whose command line is a small
// shell script, then compares what a launch leaves in the tooltip, the history window, the log and
// the notification bus. The fixture points XDG_STATE_HOME at a temporary directory before it
// starts the session, and the log is read back from there. A launch is brought about by moving the
// file's modified time on from kSaved and firing the scan timer by hand, after which the message
// loop runs until the launch records show the end. The WinMain test does without the fixture and
// steers the program with timers queued beforehand.
const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);

// Copies the list box's texts through messages, so the result is a snapshot that later launches do
// not change. Each string is sized by LB_GETTEXTLEN, which in Win32 leaves out the terminating
// zero that LB_GETTEXT writes; that zero lands on the string's own terminator. An empty list gives
// an empty vector.
std::vector<std::string> Rows(HWND list) {
    std::vector<std::string> rows;
    const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, row, 0)), '\0');
        SendMessage(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
        rows.push_back(text);
    }
    return rows;
}

// Matches a part of a row, case included, so that callers can leave out what varies from run to
// run, such as the time after "last looked at ".
bool HasRowWith(const std::vector<std::string>& rows, const std::string& part) {
    for (const std::string& row : rows) {
        if (row.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class LaunchHistoryTest : public testing::Test {
  protected:
    // The order matters: the state directory and the script must be in place, and the profile must
    // name the script, before ProgramSession starts the program.
    void SetUp() override {
        const char* saved = std::getenv("XDG_STATE_HOME");
        // Copied at once, because the setenv below may invalidate the pointer that getenv
        // returned.
        savedStateHome_ = saved != nullptr ? saved : "";
        setenv("XDG_STATE_HOME", files_.MakeDirectory("state").c_str(), 1);
        watched_ = MakeFileAt(files_, "report.txt", kSaved);
        script_ = files_.WriteFile("frob.sh",
                                   "#!/bin/sh\necho 'cannot frob the widget' >&2\nexit 3\n", 0755);
        EntrySectionKeys entry = PlainEntry(watched_);
        entry.commandLine = script_;
        session_ = std::make_unique<ProgramSession>(ProfileText({entry}));
    }
    void TearDown() override {
        // The session ends while the variable still names the temporary directory, so that nothing
        // it does on its way out touches the user's own state.
        session_.reset();
        setenv("XDG_STATE_HOME", savedStateHome_.c_str(), 1);
    }

    // Changes the watched file, lets the scan launch it and waits for its end.
    void ChangeAndWaitForTheLaunch() {
        ++changes_;
        // Each call needs a time that differs from the last one, or the scan would see no change.
        // With kSaved at 10:00 the first call sets 10:10 and the second 10:20.
        SetModifiedTime(watched_, kSaved + 600 * changes_);
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(FireTimer(MainWindow, kScanTimerId));
        session_->Pump();
        ASSERT_TRUE(RunLoopUntil(
            [this] {
                // The outcome alone would not do on a second call: until the new launch is
                // recorded, the last one is still the first, which has long ended. The number of
                // records must therefore have reached changes_ too.
                const ProgramLaunch* launch = LastLaunchOf(watched_);
                return launch != nullptr && launch->outcome != LaunchOutcome::Running &&
                       LaunchRecordsNewestFirst().size() == static_cast<std::size_t>(changes_);
            },
            10s, [] { return "launches " + testing::PrintToString(LaunchRecordsNewestFirst()); }));
        session_->Pump();
    }

    // The tooltip that the list shows with the mouse over the row.
    static std::string HoverTip(int row) {
        QWidget* viewport = ListBoxViewport(EntryListBox);
        const QRect rect = ListBoxRowRect(EntryListBox, row);
        QHelpEvent event(QEvent::ToolTip, rect.center(), viewport->mapToGlobal(rect.center()));
        // sendEvent delivers the event before it returns, so the text can be read on the next line
        // without waiting for a hover delay.
        QCoreApplication::sendEvent(viewport, &event);
        return QToolTip::text().toStdString();
    }

    // Reads the file afresh on each call. If it does not exist, the result is an empty string, and
    // a search in it finds nothing.
    std::string HistoryFile() const {
        std::ifstream file(files_.PathOf("state/ondrel/launches.log"));
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TemporaryDirectory files_{"ondrel-history"};
    std::string watched_;
    std::string script_;
    std::unique_ptr<ProgramSession> session_;
    // Counts the changes made so far. It gives both the next modified time and the number of
    // launch records to wait for.
    int changes_ = 0;

  private:
    std::string savedStateHome_;
};

TEST_F(LaunchHistoryTest, AFailingCommandLineShowsEverywhereButInABox) {
    // Set up ahead of the launch, so that the bus is there when the notification is sent.
    NotificationBus bus;
    ASSERT_TRUE(bus.IsRunning()) << bus.Failure();
    // The tip has three parts, one to a line: the row's text, the command line and the state of
    // the last launch.
    EXPECT_EQ(EntryRowTip(0),
              RowFor(watched_) + "\n" + script_ + "\nNot launched since Ondrel started");

    ChangeAndWaitForTheLaunch();
    const std::string tip = HoverTip(0);
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // check. The time after "started " is left open.
    EXPECT_EQ(tip.rfind(RowFor(watched_) + "\n" + script_ + "\nstarted ", 0), 0u) << tip;
    EXPECT_NE(tip.find(", exited 3 at "), std::string::npos) << tip;
    EXPECT_NE(HistoryFile().find(" exited 3: " + watched_), std::string::npos);
    // The script's error output follows the launch's line in the log, indented by four spaces; the
    // details list further down indents it by two.
    EXPECT_NE(HistoryFile().find("\n    cannot frob the widget\n"), std::string::npos);
    // The launch's end does not mean that the notification has arrived, so this takes a wait of
    // its own.
    ASSERT_TRUE(RunLoopUntil([&] { return !bus.Received().empty(); }, 10s,
                             [&] {
                                 return "notifications " + testing::PrintToString(bus.Received()) +
                                        ", launches " +
                                        testing::PrintToString(LaunchRecordsNewestFirst());
                             }));
    // The summary is the file's name without its directory, and the body joins the exit code to
    // what the script wrote to stderr.
    EXPECT_EQ(bus.Received()[0].summary, "report.txt");
    EXPECT_EQ(bus.Received()[0].body, "exited 3: cannot frob the widget");
    EXPECT_TRUE(MessageBoxesShown().empty()) << "a program that ran is no box";

    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_LAUNCH_HISTORY));
    session_->Pump();
    HWND history = LaunchHistoryWindow();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(IsWindowVisible(history));
    // Control 1 lists the launches, and control 2 shows the lines of the selected one.
    HWND launches = GetDlgItem(history, 1);
    HWND details = GetDlgItem(history, 2);
    std::vector<std::string> rows = Rows(launches);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find(watched_ + "  exited 3"), std::string::npos) << rows[0];
    // The newest launch is selected as the window opens, so the details are filled without a
    // click.
    EXPECT_EQ(SendMessage(launches, LB_GETCURSEL, 0, 0), 0);
    const std::vector<std::string> shown = Rows(details);
    EXPECT_TRUE(HasRowWith(shown, "Command line: " + script_));
    EXPECT_TRUE(HasRowWith(shown, "  cannot frob the widget"));
    // How the file is watched now: by the pass alone, Instant Reaction being off.
    EXPECT_TRUE(HasRowWith(
        shown, "Watched every " + std::to_string(ScanIntervalSeconds) + " s, last looked at "))
        << testing::PrintToString(shown);

    // It follows the next launch while open, newest first.
    ChangeAndWaitForTheLaunch();
    // Read again through the same handle: the window was not reopened, and the earlier vector
    // still holds one row.
    rows = Rows(launches);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("exited 3"), std::string::npos);

    // Choosing a row shows that launch; Escape closes the window.
    QTest::mouseClick(ListBoxViewport(launches), Qt::LeftButton, Qt::NoModifier,
                      ListBoxRowRect(launches, 1).center());
    session_->Pump();
    EXPECT_EQ(SendMessage(launches, LB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(HasRowWith(Rows(details), "  cannot frob the widget"));
    // The message is only shown to IsLaunchHistoryMessage, not posted. Del is the key of Remove
    // File in the main window, so the history window has to claim it for itself.
    MSG key{launches, WM_KEYDOWN, VK_DELETE, 0, 0, {}};
    EXPECT_TRUE(IsLaunchHistoryMessage(key)) << "Del there is no Remove File";
    QTest::keyClick(WidgetOfWindow(launches), Qt::Key_Escape);
    session_->Pump();
    EXPECT_EQ(LaunchHistoryWindow(), nullptr);
    // Counts the main window's list, where the watched file must still be.
    EXPECT_EQ(ListBoxRows().size(), 1u) << "nothing was removed";
}

TEST_F(LaunchHistoryTest, ALaunchThatFailedToStartSaysWhyAndNamesNoProcess) {
    // The program has already read its profile, so the entry keeps a command line whose file is
    // now gone, and the launch fails at its start.
    ASSERT_EQ(unlink(script_.c_str()), 0);
    // The answers are scripted before the launch, because the failed start brings up a message
    // box.
    ScriptAnswersWithSpares();
    // A failed start is recorded as well, with an outcome other than Running, so the same wait
    // ends for it.
    ChangeAndWaitForTheLaunch();
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << "the failed start's own box";

    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_LAUNCH_HISTORY));
    session_->Pump();
    ASSERT_NE(LaunchHistoryWindow(), nullptr);
    const std::vector<std::string> shown = Rows(GetDlgItem(LaunchHistoryWindow(), 2));
    EXPECT_TRUE(HasRowWith(shown, "not started: the file is not there (2)"))
        << testing::PrintToString(shown);
    // No process ever existed, so neither a start time nor a process number may appear, not even
    // as zero.
    EXPECT_FALSE(HasRowWith(shown, "Started:")) << testing::PrintToString(shown);
    EXPECT_FALSE(HasRowWith(shown, "(process 0)")) << testing::PrintToString(shown);
}

TEST_F(LaunchHistoryTest, ALaunchsOutputOpensAtItsEnd) {
    // Replaces the script from SetUp under the same name, so the entry needs no change. The 300
    // numbered lines push the error line far below the first row, which makes the scroll position
    // tell.
    files_.WriteFile("frob.sh", "#!/bin/sh\nseq 1 300\necho 'cannot frob the widget' >&2\nexit 3\n",
                     0755);
    ChangeAndWaitForTheLaunch();
    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_LAUNCH_HISTORY));
    session_->Pump();
    ASSERT_NE(LaunchHistoryWindow(), nullptr);
    HWND details = GetDlgItem(LaunchHistoryWindow(), 2);
    const std::vector<std::string> shown = Rows(details);
    ASSERT_EQ(shown.back(), "  cannot frob the widget");
    const int last = static_cast<int>(shown.size()) - 1;
    EXPECT_EQ(SendMessage(details, LB_GETCURSEL, 0, 0), last);
    const QRect visible = ListBoxViewport(details)->rect();
    // Both rectangles are in the viewport's coordinates. The last row must be seen whole, while of
    // row 0 not even a part may show.
    EXPECT_TRUE(visible.contains(ListBoxRowRect(details, last)));
    EXPECT_FALSE(visible.intersects(ListBoxRowRect(details, 0))) << "scrolled to the end";
}

// The whole entry point: a program that is still running when Ondrel ends goes on, and the
// launch history says so.
TEST(WinMainLaunchTest, ALaunchStillRunningAtTheEndIsWrittenDown) {
    TemporaryDirectory files("ondrel-winmain-launch");
    const char* saved = std::getenv("XDG_STATE_HOME");
    const std::string savedStateHome = saved != nullptr ? saved : "";
    setenv("XDG_STATE_HOME", files.MakeDirectory("state").c_str(), 1);
    const std::string watched = MakeFileAt(files, "watched.txt", kSaved);
    EntrySectionKeys entry = PlainEntry(watched);
    // exec puts sleep in the shell's place, so the recorded process is sleep itself and a single
    // signal ends it.
    entry.commandLine = files.WriteFile("forever.sh", "#!/bin/sh\nexec sleep 1000\n", 0755);
    // With no ProgramSession here, the test itself writes the profile and registers the resources
    // before it calls WinMain.
    WriteProfileFile(ProfileText({entry}));
    RegisterResourceScript(&OndrelResources);
    // Where the window class is already registered in this process, WinMain is told of a previous
    // instance; otherwise it gets null, as on a first start.
    HINSTANCE previous = FindWindowClass("Ondrel") != nullptr ? ProgramInstance() : nullptr;
    // Once the program runs, the file changes and the scan launches it; once launched (or
    // after ten seconds, so that the test never hangs), Exit.
    QTimer::singleShot(0, [&] {
        SetModifiedTime(watched, kSaved + 600);
        FireTimer(MainWindow, kScanTimerId);
    });
    QTimer exitOnceLaunched;
    int ticks = 0;
    QObject::connect(&exitOnceLaunched, &QTimer::timeout, [&] {
        // 1000 ticks of 10 ms make the ten seconds. Once a launch is found, the count is no longer
        // looked at.
        if (LastLaunchOf(watched) != nullptr || ++ticks == 1000) {
            // Stopped first, so that no further tick can choose Exit a second time.
            exitOnceLaunched.stop();
            ChooseMenuItem(MainWindow, IDM_EXIT);
        }
    });
    exitOnceLaunched.start(10);
    EXPECT_EQ(WinMain(ProgramInstance(), previous, "", SW_SHOWNORMAL), 0);

    // The launch records outlast WinMain, so the launch can still be looked up after the program
    // has ended.
    const ProgramLaunch* launch = LastLaunchOf(watched);
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->outcome, LaunchOutcome::Running);
    std::ifstream history(files.PathOf("state/ondrel/launches.log"));
    std::ostringstream text;
    text << history.rdbuf();
    EXPECT_NE(text.str().find(" still running as Ondrel ends: " + watched + " (process " +
                              std::to_string(launch->processId) + ")\n"),
              std::string::npos)
        << text.str();
    // The program leaves the process running, so the test has to end it, but only after the log
    // has been checked.
    kill(launch->processId, SIGKILL);
    // The record is updated in place: running the loop after WinMain has returned still brings the
    // process's end into the same launch object.
    EXPECT_TRUE(RunLoopUntil([&] { return launch->outcome != LaunchOutcome::Running; }, 10s,
                             [&] { return "launch " + testing::PrintToString(*launch); }));
    setenv("XDG_STATE_HOME", savedStateHome.c_str(), 1);
}

}  // namespace
