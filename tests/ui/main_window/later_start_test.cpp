// SPDX-License-Identifier: GPL-3.0-or-later
// The running program answering later starts over its real socket: "show" brings back a window
// that Hide Icon hid, "add" makes one group of the files exactly as a drop does, and waits
// while a box stands over the window; the window itself answers "list", "remove" and an "add"
// of a path it watches already; another user's requests are closed unanswered.
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "scan/scan_timer.h"
#include "services/instance/instance_address.h"
#include "services/instance/instance_client.h"
#include "services/instance/instance_protocol.h"
#include "services/instance/instance_server.h"
#include "store/preferences.h"
#include "tests/support/entry_list_box.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "tests/support/unprivileged.h"
#include "tests/support/wait_until.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/outside_request_message.h"
#include "ui/main_window/pause_request_message.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);

HWND CurrentMainWindow() {
    return MainWindow;
}

// How a request sent as another user ended, as the exit code of the process that sent it.
enum ForeignEnd : int {
    kClosedUnanswered = 0,
    kAnswered = 1,
    kCannotChangeUser = 2,
    kCannotConnect = 3,
    kNeverClosed = 4,
};

// Runs in the child of a fork, so only calls that are safe there: becomes the user, connects,
// sends the request and reads until the running copy closes the connection.
[[noreturn]] void SendAsUser(uid_t user, gid_t group, const sockaddr_un& address,
                             const std::string& request) {
    if (setgroups(0, nullptr) != 0 || setresgid(group, group, group) != 0 ||
        setresuid(user, user, user) != 0) {
        _exit(kCannotChangeUser);
    }
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0 ||
        connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        _exit(kCannotConnect);
    }
    // A copy that closes at once makes the send fail; what it answers is read all the same.
    (void)send(connection, request.data(), request.size(), MSG_NOSIGNAL);
    pollfd waiting{connection, POLLIN, 0};
    if (poll(&waiting, 1, 10 * kAnswerDeadlineMilliseconds) != 1) {
        _exit(kNeverClosed);
    }
    char answer[64];
    _exit(read(connection, answer, sizeof answer) > 0 ? kAnswered : kClosedUnanswered);
}

class LaterStartTest : public testing::Test {
  protected:
    void SetUp() override {
        address_ = {runtime_.PathOf("ondrel.socket"), runtime_.PathOf("ondrel.lock"), ""};
    }
    void TearDown() override {
        StopAnsweringLaterStarts();
        AnswerPauseRequestsWith(0);
        AnswerOutsideRequestsWith(0);
        session_.reset();
        WatchingPausedOn = 0;
    }

    void Start(bool hideIcon) {
        session_ = std::make_unique<ProgramSession>(
            ProfileText({}, std::string("Time=60\nAssociationWarning=0\nHideIcon=") +
                                (hideIcon ? "1" : "0") + "\nVersion=1.0\n"));
        ASSERT_EQ(AnswerLaterStarts(address_, CurrentMainWindow), ListenResult::Listening);
    }

    // A later start from another thread, while the program's loop runs here.
    HandOff LaterStart(const std::string& action, const std::vector<std::string>& files = {}) {
        HandOff handOff;
        std::atomic<bool> done = false;
        std::thread start([&] {
            handOff = HandToRunningCopy(address_, action, files);
            done = true;
        });
        PumpUntil([&done] { return done.load(); });
        start.join();
        return handOff;
    }

    // Runs the loop until the condition holds, at most for the time given; the result tells
    // the rows of the list box as they stood then.
    WaitResult PumpUntil(const std::function<bool()>& condition,
                         std::chrono::milliseconds longest = std::chrono::seconds(10)) {
        return PollUntil(
            condition, longest, std::chrono::milliseconds(5),
            [] { return "rows " + testing::PrintToString(ListBoxRows()); },
            [this] { session_->Pump(); });
    }

    void ExpectShowBringsTheWindowBack() {
        EXPECT_EQ(LaterStart(kShowWord).result, HandOffResult::Done);
        session_->Pump();
        EXPECT_TRUE(IsWindowVisible(MainWindow));
        EXPECT_FALSE(IsIconic(MainWindow));
    }

    // The request sent by a process of the user "nobody", from the socket's folder and mode
    // opened to every user, with the loop running here until that process ends.
    ForeignEnd SendAsNobody(const std::string& action, const std::vector<std::string>& files = {}) {
        const passwd* nobody = getpwnam("nobody");
        EXPECT_NE(nobody, nullptr) << "no user nobody";
        if (nobody == nullptr) {
            return kCannotChangeUser;
        }
        EXPECT_EQ(chmod(runtime_.Path().c_str(), 0755), 0);
        EXPECT_EQ(chmod(address_.socketPath.c_str(), 0666), 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, address_.socketPath.c_str(), sizeof address.sun_path - 1);
        const std::string request = EncodeRequest(action, files);
        const pid_t child = fork();
        if (child == 0) {
            SendAsUser(nobody->pw_uid, nobody->pw_gid, address, request);
        }
        if (child < 0) {
            ADD_FAILURE() << "fork: " << std::strerror(errno);
            return kCannotConnect;
        }
        int status = 0;
        EXPECT_TRUE(PumpUntil([&] { return waitpid(child, &status, WNOHANG) == child; },
                              std::chrono::seconds(30)));
        return WIFEXITED(status) ? static_cast<ForeignEnd>(WEXITSTATUS(status)) : kNeverClosed;
    }

    TemporaryDirectory runtime_{"ondrel-runtime"};
    TemporaryDirectory files_{"ondrel-later"};
    InstanceAddress address_;
    std::unique_ptr<ProgramSession> session_;
};

TEST_F(LaterStartTest, ShowBringsBackTheWindowThatHideIconHid) {
    Start(true);
    WidgetOfWindow(MainWindow)->showMinimized();
    session_->Pump();
    ASSERT_TRUE(FireTimer(MainWindow, kHideIconTimerId));
    session_->Pump();
    ASSERT_FALSE(IsWindowVisible(MainWindow));

    ExpectShowBringsTheWindowBack();
}

TEST_F(LaterStartTest, ShowRestoresAMinimizedWindow) {
    Start(false);
    WidgetOfWindow(MainWindow)->showMinimized();
    session_->Pump();
    ASSERT_TRUE(IsIconic(MainWindow));

    ExpectShowBringsTheWindowBack();
}

TEST_F(LaterStartTest, AddMakesOneGroupInTheGivenOrderAsADropDoes) {
    Start(false);
    const std::string first = MakeFileAt(files_, "first.txt", kSaved);
    const std::string second = MakeFileAt(files_, "second.txt", kSaved);

    EXPECT_EQ(LaterStart(kAddWord, {first, second}).result, HandOffResult::Done);
    ASSERT_TRUE(PumpUntil([] { return ListBoxRows().size() == 2; }));
    EXPECT_EQ(ListBoxRows(), (std::vector<std::string>{RowFor(first), RowFor(second)}));
    EXPECT_EQ(GroupSizes(), std::vector<int>{2});
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{first, second}));
}

TEST_F(LaterStartTest, APathThatCannotBeWatchedGetsTheDropsMessageAndTheRestIsAdded) {
    Start(false);
    const std::string kept = MakeFileAt(files_, "kept.txt", kSaved);
    const std::string tooLong = "/" + std::string(300, 'x');
    ScriptMessageBoxAnswers({{IDOK, nullptr}});

    EXPECT_EQ(LaterStart(kAddWord, {tooLong, kept}).result, HandOffResult::Done);
    ASSERT_TRUE(PumpUntil([] { return ListBoxRows().size() == 1; }));
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(MessageBoxesShown()[0].caption, "Invalid Path");
    EXPECT_EQ(MessageBoxesShown()[0].text, "The path " + tooLong + " cannot be watched");
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{kept});
}

TEST_F(LaterStartTest, FilesWaitWhileTheWindowTakesNoDrops) {
    Start(false);
    const std::string file = MakeFileAt(files_, "waiting.txt", kSaved);
    // As while a box or a dialog of the program stands over it.
    EnableWindow(MainWindow, FALSE);

    EXPECT_EQ(LaterStart(kAddWord, {file}).result, HandOffResult::Done);
    // Many times the interval at which waiting files look at the window again.
    EXPECT_FALSE(PumpUntil([] { return !ListBoxRows().empty(); }, std::chrono::milliseconds(500)));
    EnableWindow(MainWindow, TRUE);
    ASSERT_TRUE(PumpUntil([] { return ListBoxRows().size() == 1; }));
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{file});
}

// Answered once the copy is paused, so that a change made after the later start ended launches
// nothing; the running copy resumes as the menu item resumes it.
TEST_F(LaterStartTest, PauseAndResumeReachTheRunningCopyBeforeTheyAreAnswered) {
    Start(false);
    AnswerPauseRequestsWith(kPauseRequestMessage);
    const std::string watched = MakeFileAt(files_, "watched.txt", kSaved);
    EXPECT_EQ(LaterStart(kAddWord, {watched}).result, HandOffResult::Done);
    ASSERT_TRUE(PumpUntil([] { return ListBoxRows().size() == 1; }));

    EXPECT_EQ(LaterStart(kPauseWord).result, HandOffResult::Done);
    EXPECT_TRUE(MenuItemChecked(MainWindow, IDM_PAUSE_WATCHING));
    EXPECT_EQ(WidgetOfWindow(MainWindow)->windowTitle().toStdString(), "Ondrel - Paused");
    EXPECT_EQ(LaterStart(kPauseWord).result, HandOffResult::Done) << "paused already: no change";
    SetModifiedTime(watched, kSaved + 30);
    ASSERT_TRUE(FireTimer(MainWindow, kScanTimerId));
    session_->Pump();
    EXPECT_EQ(LastLaunchRequest().count, 0u);

    EXPECT_EQ(LaterStart(kResumeWord).result, HandOffResult::Done);
    EXPECT_FALSE(MenuItemChecked(MainWindow, IDM_PAUSE_WATCHING));
    EXPECT_EQ(WidgetOfWindow(MainWindow)->windowTitle().toStdString(), "Ondrel");
    EXPECT_EQ(ProfileValue(watched, "Date/Time").substr(11), "10:00:30");
    EXPECT_EQ(ListBoxRows(), std::vector<std::string>{RowFor(watched)});
    ASSERT_TRUE(FireTimer(MainWindow, kScanTimerId));
    session_->Pump();
    EXPECT_EQ(LastLaunchRequest().count, 0u) << "the change was taken on resume";
}

// The window answers "add", "list" and "remove" itself: a path watched already is reported and
// not added again, while a drop keeps its rule of a second entry; "remove" takes both entries.
TEST_F(LaterStartTest, TheWindowListsAddsOnlyNewPathsAndRemovesEveryEntryOfAPath) {
    Start(false);
    const std::string watched = MakeFileAt(files_, "watched.txt", kSaved);
    const std::string other = MakeFileAt(files_, "other.txt", kSaved);
    ASSERT_EQ(LaterStart(kAddWord, {watched}).result, HandOffResult::Done);
    ASSERT_TRUE(PumpUntil([] { return ListBoxRows().size() == 1; }));
    AnswerOutsideRequestsWith(kOutsideRequestMessage);

    const HandOff again = LaterStart(kAddWord, {watched, other});
    EXPECT_EQ(again.result, HandOffResult::Done);
    EXPECT_EQ(again.report, watched + std::string(1, '\0'));
    ASSERT_TRUE(PumpUntil([] { return ListBoxRows().size() == 2; }));
    const std::vector<std::string> listed = ListedFiles();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), watched), 1);

    // A drop from a file manager still makes a second entry of the path.
    DropFilesWhenReady(CurrentMainWindow, {watched});
    ASSERT_TRUE(PumpUntil([] { return ListBoxRows().size() == 3; }));

    const HandOff list = LaterStart(kListWord);
    EXPECT_EQ(list.result, HandOffResult::Done);
    EXPECT_EQ(list.report.substr(0, list.report.find('\n')), "PATH\tSTAMP\tSTATE\tLAST LAUNCH");
    EXPECT_NE(list.report.find("\n" + watched + "\t03/01/2026 10:00:00\tevery "),
              std::string::npos)
        << list.report;
    EXPECT_EQ(std::count(list.report.begin(), list.report.end(), '\n'), 4) << list.report;

    const std::string never = files_.PathOf("never.txt");
    const HandOff removed = LaterStart(kRemoveWord, {watched, never});
    EXPECT_EQ(removed.result, HandOffResult::Done);
    EXPECT_EQ(removed.report, never + std::string(1, '\0'));
    EXPECT_EQ(ListBoxRows(), std::vector<std::string>{RowFor(other)});
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{other});
}

TEST_F(LaterStartTest, PauseIsNotUnderstoodByACopyThatTakesNoPauseRequests) {
    Start(false);
    AnswerPauseRequestsWith(0);
    const HandOff handOff = LaterStart(kPauseWord);
    EXPECT_EQ(handOff.result, HandOffResult::Failed);
    EXPECT_NE(handOff.problem.find("did not understand"), std::string::npos) << handOff.problem;
}

TEST_F(LaterStartTest, ASecondCopyOnTheSameAddressLeavesItToTheFirst) {
    Start(false);
    EXPECT_EQ(AnswerLaterStarts(address_, CurrentMainWindow), ListenResult::OtherCopyHolds);
}

// The socket's mode keeps other users out, but not root, and a mode can be opened: the copy
// itself closes the connection of another user unanswered and does nothing it asked.
TEST_F(LaterStartTest, ACopyClosesRequestsOfAnotherUserUnansweredWhateverTheSocketMode) {
    if (!RunningAsRoot()) {
        GTEST_SKIP() << "only root can send a request as another user, so this is left untried";
    }
    Start(false);
    ShowWindow(MainWindow, SW_HIDE);
    session_->Pump();
    ASSERT_FALSE(IsWindowVisible(MainWindow));
    const std::string foreign = MakeFileAt(files_, "foreign.txt", kSaved);
    const std::string own = MakeFileAt(files_, "own.txt", kSaved);

    EXPECT_EQ(SendAsNobody(kShowWord), kClosedUnanswered);
    session_->Pump();
    EXPECT_FALSE(IsWindowVisible(MainWindow)) << "another user's show was carried out";
    EXPECT_EQ(SendAsNobody(kAddWord, {foreign}), kClosedUnanswered);

    // This user's files are dropped after any that came before them.
    EXPECT_EQ(LaterStart(kAddWord, {own}).result, HandOffResult::Done);
    ASSERT_TRUE(PumpUntil([own] {
        const std::vector<std::string> listed = ListedFiles();
        return std::find(listed.begin(), listed.end(), own) != listed.end();
    }));
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{own});
    EXPECT_EQ(ListBoxRows(), std::vector<std::string>{RowFor(own)});
    EXPECT_FALSE(IsWindowVisible(MainWindow));
}

TEST_F(LaterStartTest, WithNobodyListeningThereIsNoCopy) {
    EXPECT_EQ(HandToRunningCopy(address_, kShowWord, {}).result, HandOffResult::NoCopy);
}

}  // namespace
