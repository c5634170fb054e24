// SPDX-License-Identifier: GPL-3.0-or-later
// Launch records: every start through ShellExecute is recorded from the start to its end, its
// output kept in a file of its own, its events in the launch history, and a program that
// fails is said once on the desktop's notification service.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/shell/shell.h"
#include "platform/shell/shell_codes.h"
#include "services/launches/launch_notification.h"
#include "services/launches/launch_records.h"
#include "services/launches/launch_texts.h"
#include "tests/support/launch_world.h"
#include "tests/support/notification_bus.h"
#include "tests/support/recorder_log.h"
#include "tests/support/wait_until.h"

namespace {

using namespace std::chrono_literals;

// Starts real shell scripts through ShellExecute and compares four traces they leave: the record
// in memory, the output file, the history text and the desktop notifications. A test writes a
// script, starts it with Launch, which gives back the newest record's id, and waits with Ended
// before it reads the outcome. Notification tests bring up their bus before the launch and then
// turn the loop until something arrives. That something does not happen is shown by turning the
// loop for a further 200 ms. Requests to open the history are counted in one counter outside the
// fixture, which the tests reset before they use it.
class LaunchRecordsTest : public LaunchWorld {
  protected:
    // Starts program with parameters for the watched file at watched; gives the record's id.
    std::uint64_t Launch(const std::string& program, const std::string& watched = "",
                         const std::string& parameters = "") {
        if (!watched.empty()) {
            // ShellExecute has no parameter for the watched file, so the path is set beforehand
            // and belongs to the next launch. It must come directly before the call; with an empty
            // path nothing is set.
            SetNextLaunchWatchedPath(watched);
        }
        const std::uintptr_t result =
            ShellExecute(nullptr, nullptr, program.c_str(), parameters.c_str(), "", 1);
        // ShellExecute reports a failure as a value of 32 or less, so anything above means the
        // program started. The expectation does not stop the test: a failed start has a record
        // too, and the id given back is then that record's.
        EXPECT_GT(result, 32u) << program;
        return NewestId();
    }

    // Turns an id into the ended record. A launch that does not end fails the expectation but
    // still gives what is recorded so far. An id without a record gives an empty one, which is
    // static because the reference must outlive the call. The reference is bound to what
    // LaunchRecordById points at and is no copy made here.
    const ProgramLaunch& Ended(std::uint64_t id) {
        EXPECT_TRUE(WaitForEnd(id)) << "launch " << id << " did not end";
        static const ProgramLaunch none;
        const ProgramLaunch* launch = LaunchRecordById(id);
        return launch != nullptr ? *launch : none;
    }
};

TEST_F(LaunchRecordsTest, AScriptThatFailsIsRecordedWrittenDownAndNotifiedOnce) {
    // The bus comes up before the script starts, so that the failure finds a service to tell.
    NotificationBus bus;
    ASSERT_TRUE(bus.IsRunning()) << bus.Failure();
    const std::string watched = scratch_.WriteFile("docs/report.txt", "text\n");
    // One line goes to standard output and one to standard error, so that the checks below can see
    // both streams kept in one text and in the order they were written.
    const std::string script =
        WriteScript("frob.sh", "echo starting\necho 'cannot frob the widget' >&2\nexit 3\n");

    const std::uint64_t id = Launch(script, watched);
    // Looked up before Ended waits, to see the record as it stands while the program is running.
    // With no parameters the command line is the bare program path, without a trailing space.
    const ProgramLaunch* running = LaunchRecordById(id);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->outcome, LaunchOutcome::Running);
    EXPECT_EQ(running->watchedPath, watched);
    EXPECT_EQ(running->commandLine, script);
    EXPECT_EQ(running->program, script);
    EXPECT_GT(running->processId, 0);

    const ProgramLaunch& launch = Ended(id);
    EXPECT_EQ(launch.outcome, LaunchOutcome::Exited);
    EXPECT_EQ(launch.exitCode, 3);
    EXPECT_EQ(launch.outputTail, "starting\ncannot frob the widget\n");
    // The error line is chosen because it is the last one with text, and the notification's body
    // below is built from the same line.
    EXPECT_EQ(LastOutputLine(launch), "cannot frob the widget");
    // The real clock is not known here, so only the shape is matched: two times around the exit
    // code 3.
    EXPECT_TRUE(std::regex_match(LaunchTimesText(launch),
                                 std::regex("started \\d\\d:\\d\\d:\\d\\d, exited 3 at "
                                            "\\d\\d:\\d\\d:\\d\\d")))
        << LaunchTimesText(launch);

    // Launch passes an empty directory, which the history line writes as "in .". The process
    // number after the bracket changes from run to run and is left out of the search.
    const std::string history = HistoryText();
    EXPECT_NE(history.find(" started: " + watched + ": " + script + " in . ("), std::string::npos)
        << history;
    EXPECT_NE(history.find(" exited 3: " + watched + " (process "), std::string::npos) << history;
    // The output is copied into the history with each line set in by four spaces, which keeps it
    // apart from the event lines.
    EXPECT_NE(history.find("\n    starting\n    cannot frob the widget\n"), std::string::npos)
        << history;

    // The notification arrives only while the loop turns. The last argument builds the text shown
    // if the ten seconds run out.
    ASSERT_TRUE(
        RunLoopUntil([&] { return !bus.Received().empty(); }, 10s,
                     [&] { return "notifications " + testing::PrintToString(bus.Received()); }));
    EXPECT_EQ(bus.Received()[0].application, "Ondrel");
    // The summary is the last part of the watched path, docs/report.txt giving report.txt. The
    // body joins the outcome and the last output line.
    EXPECT_EQ(bus.Received()[0].summary, "report.txt");
    EXPECT_EQ(bus.Received()[0].body, "exited 3: cannot frob the widget");
    // The condition is never true, so the loop turns for the whole 200 ms. Without that time a
    // second notification could still be on its way when the count is checked.
    RunLoopUntil([] { return false; }, 200ms);
    EXPECT_EQ(bus.Received().size(), 1u) << "said once";
}

// Shared by the tests and by CountHistoryOpening, which is handed over as a plain function and has
// no object to count in. Tests set it to zero just before the actions they want counted.
int historyOpenings = 0;
void CountHistoryOpening() {
    ++historyOpenings;
}

// Runs one failing script against services that announce different capabilities, with a new bus
// for each case, so that a difference in body or actions comes from the case alone.
TEST_F(LaunchRecordsTest, ANotificationCarriesTheIconTheEntryAPlainBodyAndTheHistoryAction) {
    struct ServiceCase {
        std::vector<std::string> capabilities;
        bool opener;  // whether the history can be opened
        std::string body;
        std::vector<std::string> actions;
    };
    const std::string said = "exited 3: <b>bold</b> & <i>co</i>";
    // The ampersand has to be replaced before the angle brackets. In the other order "<b>" would
    // first become "&lt;b&gt;" and then "&amp;lt;b&amp;gt;", and the desktop would show the
    // entities instead of the text.
    const std::string escaped = "exited 3: &lt;b&gt;bold&lt;/b&gt; &amp; &lt;i&gt;co&lt;/i&gt;";
    // A notification's actions are a flat list of key and label in turn. The key "history" is what
    // comes back when the action is invoked.
    const std::vector<std::string> historyAction = {"history", "Launch History"};
    // The body is escaped just when "body-markup" is announced. The action needs two things at
    // once, the "actions" capability and a function that opens the history; the last case has the
    // first without the second and expects no action.
    const std::vector<ServiceCase> cases = {
        {{}, true, said, {}},
        {{"body"}, true, said, {}},
        {{"body", "body-markup"}, true, escaped, {}},
        {{"actions", "body-markup"}, true, escaped, historyAction},
        {{"actions"}, false, said, {}},
    };
    const std::string script =
        WriteScript("markup.sh", "echo '<b>bold</b> & <i>co</i>' >&2\nexit 3\n");
    for (const ServiceCase& c : cases) {
        const std::string what = testing::PrintToString(c.capabilities);
        NotificationBus bus(NotificationBus::WithService::Yes, c.capabilities);
        ASSERT_TRUE(bus.IsRunning()) << bus.Failure();
        // Set before the launch, as the notification is built from it. The null of the last case
        // also takes away the function left by the case before.
        OpenLaunchHistoryOnRequest(c.opener ? CountHistoryOpening : nullptr);
        Ended(Launch(script));
        ASSERT_TRUE(RunLoopUntil([&] { return !bus.Received().empty(); }, 10s,
                                 [&] { return testing::PrintToString(bus.Received()); }))
            << what;
        const ReceivedNotification& notification = bus.Received()[0];
        EXPECT_EQ(notification.icon, "ondrel") << what;
        EXPECT_EQ(notification.desktopEntry, "ondrel") << what;
        EXPECT_EQ(notification.body, c.body) << what;
        EXPECT_EQ(notification.actions, c.actions) << what;
        if (!c.actions.empty()) {
            historyOpenings = 0;
            // The foreign id goes first. If it were accepted, the count would pass one, and the
            // wait below gives both calls time to be counted.
            bus.InvokeAction(notification.id + 1, "history");  // another program's
            bus.InvokeAction(notification.id, "history");
            EXPECT_TRUE(RunLoopUntil([] { return historyOpenings > 0; }, 10s,
                                     [] { return std::to_string(historyOpenings) + " openings"; }));
            RunLoopUntil([] { return false; }, 200ms);
            EXPECT_EQ(historyOpenings, 1) << "once, and only for our own notification";
        }
    }
    // The function is kept outside the fixture, so it is taken away here and does not reach the
    // tests that follow.
    OpenLaunchHistoryOnRequest(nullptr);
}

// Nine failures against a limit of eight: after the ninth, the notifications at index 1 to 8 still
// wait for their action and index 0 does not.
TEST_F(LaunchRecordsTest, OnlyTheLastEightNotificationsWaitForTheirAction) {
    NotificationBus bus(NotificationBus::WithService::Yes, {"actions"});
    ASSERT_TRUE(bus.IsRunning()) << bus.Failure();
    OpenLaunchHistoryOnRequest(CountHistoryOpening);
    const std::string script = WriteScript("fail.sh", "exit 3\n");
    for (int i = 0; i < 9; ++i) {
        Ended(Launch(script));
    }
    // All nine must be in before any is picked by index, since index 8 is read below.
    ASSERT_TRUE(RunLoopUntil([&] { return bus.Received().size() == 9; }, 10s,
                             [&] { return testing::PrintToString(bus.Received()); }));
    historyOpenings = 0;
    // The ninth let the first go before it was shown.
    bus.InvokeAction(bus.Received()[0].id, "history");
    // There is no event to wait for when an action is ignored, so the loop turns for a fixed time
    // before the count is read.
    RunLoopUntil([] { return false; }, 200ms);
    EXPECT_EQ(historyOpenings, 0);
    // The newest and the oldest that still wait stand at the two ends of the eight. Both answering
    // shows that just the first was dropped.
    bus.InvokeAction(bus.Received()[8].id, "history");
    bus.InvokeAction(bus.Received()[1].id, "history");
    EXPECT_TRUE(RunLoopUntil([] { return historyOpenings == 2; }, 10s,
                             [] { return std::to_string(historyOpenings) + " openings"; }));
    OpenLaunchHistoryOnRequest(nullptr);
}

TEST_F(LaunchRecordsTest, OnlyFailuresAreNotified) {
    NotificationBus bus;
    ASSERT_TRUE(bus.IsRunning()) << bus.Failure();
    // The successful program runs first. If its end were notified too, it would stand at index 0
    // and the count of one below would fail.
    const ProgramLaunch& fine = Ended(Launch(WriteScript("fine.sh", "echo done\nexit 0\n")));
    EXPECT_EQ(fine.outcome, LaunchOutcome::Exited);
    EXPECT_EQ(fine.exitCode, 0);
    // The shell sends the signal to itself, so its end is reported as a signal and not as an exit
    // code.
    const ProgramLaunch& killed = Ended(Launch(WriteScript("killed.sh", "kill -9 $$\n")));
    EXPECT_EQ(killed.outcome, LaunchOutcome::Killed);
    EXPECT_EQ(killed.signal, 9);
    EXPECT_EQ(LaunchOutcomeText(killed), "killed by signal 9");
    ASSERT_TRUE(
        RunLoopUntil([&] { return !bus.Received().empty(); }, 10s,
                     [&] { return "notifications " + testing::PrintToString(bus.Received()); }));
    RunLoopUntil([] { return false; }, 200ms);
    ASSERT_EQ(bus.Received().size(), 1u);
    EXPECT_EQ(bus.Received()[0].summary, "killed.sh") << "no watched file: the program's name";
    EXPECT_EQ(bus.Received()[0].body, "killed by signal 9");
}

// The bus itself runs and only the notification service is absent, so the launch meets a working
// bus with nobody to answer. The failure must still reach the record and the history.
TEST_F(LaunchRecordsTest, WithoutANotificationServiceNothingIsSaid) {
    NotificationBus bus(NotificationBus::WithService::No);
    ASSERT_TRUE(bus.IsRunning()) << bus.Failure();
    const ProgramLaunch& launch = Ended(Launch(WriteScript("fail.sh", "exit 4\n")));
    EXPECT_EQ(launch.exitCode, 4);
    RunLoopUntil([] { return false; }, 200ms);
    EXPECT_NE(HistoryText().find(" exited 4: "), std::string::npos);
}

TEST_F(LaunchRecordsTest, AStartThatFailsIsRecordedWithItsReason) {
    // Set by hand because Launch expects a start that succeeds.
    SetNextLaunchWatchedPath("/nowhere/watched.txt");
    // The code ShellExecute returns is also what the record keeps as its failure code, and the
    // texts show it in brackets after the reason.
    EXPECT_EQ(ShellExecute(nullptr, nullptr, "ondrel-no-such-program", "-x", "", 1),
              kShellFileNotFound);
    const ProgramLaunch* launch = LaunchRecordById(NewestId());
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->outcome, LaunchOutcome::NotStarted);
    EXPECT_EQ(launch->failureCode, kShellFileNotFound);
    EXPECT_EQ(launch->outputPath, "") << "no output file is left behind";
    EXPECT_EQ(LaunchOutcomeText(*launch), "failed to start: the file is not there (2)");
    // A failed start is a single history line with the watched path, the command line and the
    // reason, and it takes the place of a "started" line.
    EXPECT_NE(HistoryText().find(" failed to start: /nowhere/watched.txt: "
                                 "ondrel-no-such-program -x: the file is not there (2)\n"),
              std::string::npos)
        << HistoryText();
    // A program that fails in its child (it cannot run) is a failed start too.
    const std::string notAProgram = scratch_.WriteFile("plain", "no interpreter line\n", 0755);
    // The mode 0755 marks the file as executable, but it has neither a "#!" line nor a binary
    // format, so the exec in the child is what fails. That failure has to come back to the caller
    // as a code.
    EXPECT_EQ(ShellExecute(nullptr, nullptr, notAProgram.c_str(), "", "", 1), kShellNotAProgram);
    EXPECT_EQ(LaunchRecordById(NewestId())->outcome, LaunchOutcome::NotStarted);
    // The child whose exec failed has ended as well and must be waited for, or it would stay
    // behind as a zombie.
    EXPECT_EQ(WaitForNoZombies(5s), 0);
}

TEST_F(LaunchRecordsTest, ADocumentsApplicationIsRecordedToo) {
    const std::string note = scratch_.WriteFile("note.txt", "a note\n");
    // The note is both the thing opened and the watched file. The record keeps it as the watched
    // path, while its program is the application that opens such a document.
    const ProgramLaunch& launch = Ended(Launch(note, note));
    EXPECT_EQ(launch.outcome, LaunchOutcome::Exited);
    EXPECT_EQ(launch.program, RecorderProgram());
    EXPECT_EQ(launch.watchedPath, note);
}

TEST_F(LaunchRecordsTest, OutputOfMegabytesIsCutToItsLastLinesUnderANote) {
    // About two megabytes of numbered lines, then a pause until the test has looked, then as
    // many again and a last line.
    const std::string script = WriteScript(
        "flood.sh",
        "seq 1 300000\ntouch \"$1.written\"\n"
        "while [ ! -e \"$1.go\" ]; do sleep 0.01; done\nseq 300001 600000\necho after the cut\n");
    // The script gets this path as $1 and adds two endings: it makes flood.written when the first
    // half is out, then sleeps until the test makes flood.go. The file can therefore be examined
    // while the program lives but writes nothing.
    const std::string mark = scratch_.PathOf("flood");
    const std::uint64_t id = Launch(script, "", mark);
    // Waited for without the loop, whose check would cut while the child writes.
    ASSERT_TRUE(PollUntil([&] { return std::filesystem::exists(mark + ".written"); }, 10s, 10ms,
                          [id] { return DescribeLaunch(id); }));
    // The path is copied out of the record, since it is used after the loop has turned and the
    // program has ended.
    const std::string output = LaunchRecordById(id)->outputPath;
    ASSERT_TRUE(RunLoopUntil([&] { return std::filesystem::file_size(output) <= 65536; }, 10s));
    std::ifstream file(output, std::ios::binary);
    std::string note;
    std::getline(file, note);
    std::vector<long> numbers;
    for (std::string line; std::getline(file, line);) {
        // The note has been read already, so what remains must be numbers. A line with no number
        // at its start would make stol throw and fail the test.
        numbers.push_back(std::stol(line));
    }
    ASSERT_FALSE(numbers.empty());
    // Lines near the end, such as "300000", take 7 bytes with their line end, so 60000 bytes hold
    // 8571 of them. Fewer would mean that the cut threw away much more than it had to.
    EXPECT_GE(numbers.size(), 60000u / 7) << "cut to its last part, not emptied";
    EXPECT_EQ(numbers.back(), 300000);
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        ASSERT_EQ(numbers[i], numbers[i - 1] + 1) << "whole lines, none left out";
    }
    // The first kept line is whole: the note counts the bytes of every line before it.
    std::size_t before = 0;
    // Adds up the digits and the line end of each number that is gone. If the first kept line were
    // 11, the nine one-digit lines would give 18 bytes and "10" three more, and the note would
    // have to say 21.
    for (long number = 1; number < numbers.front(); ++number) {
        before += std::to_string(number).size() + 1;
    }
    EXPECT_EQ(note, "[" + std::to_string(before) + " earlier bytes of output were not kept]");

    // Making this file ends the script's pause and lets it write the second half.
    scratch_.WriteFile("flood.go");
    const ProgramLaunch& launch = Ended(id);
    // The child still holds the descriptor it had before the cut. It has to append: a write at its
    // old offset would leave a gap of zero bytes behind the shortened text.
    EXPECT_EQ(LastOutputLine(launch), "after the cut") << "appends go on at the new end";
    // The second half is 2100000 bytes, 300000 lines of 7, so this size shows that the output was
    // cut again after the first cut.
    EXPECT_LE(std::filesystem::file_size(output), 65536u + 64);
    EXPECT_LE(launch.outputTail.size(), 4096u);
    std::ifstream ended(output, std::ios::binary);
    std::getline(ended, note);
    // Only the form is matched, as the number depends on where the later cuts fell.
    EXPECT_TRUE(
        std::regex_match(note, std::regex("\\[\\d+ earlier bytes of output were not kept\\]")))
        << note;
}

TEST_F(LaunchRecordsTest, AProgramThatNeverEndsIsRecordedAsStillRunning) {
    // With exec, sleep takes over the shell's process, so the recorded process id is the sleeper's
    // own and the kill below leaves no child behind.
    const std::uint64_t id = Launch(WriteScript("forever.sh", "echo up\nexec sleep 1000\n"));
    RunUntilIdle();
    const ProgramLaunch* launch = LaunchRecordById(id);
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->outcome, LaunchOutcome::Running);
    // Writes a history line for the launch that still runs but does not close its record: the kill
    // below is still recorded as its outcome.
    RecordLaunchesStillRunning();
    EXPECT_NE(HistoryText().find(" still running as Ondrel ends: "), std::string::npos);
    kill(launch->processId, SIGKILL);
    EXPECT_EQ(Ended(id).outcome, LaunchOutcome::Killed);
    EXPECT_EQ(WaitForNoZombies(5s), 0);
}

TEST_F(LaunchRecordsTest, ProgramsThatCloseTheirOutputOrForkEndCleanly) {
    // Counted before the first launch and compared after both have ended, so that a descriptor
    // kept by either one shows.
    const int descriptors = CountOpenDescriptors();
    const ProgramLaunch& closed =
        Ended(Launch(WriteScript("closed.sh", "exec >&- 2>&-\nexit 3\n")));
    EXPECT_EQ(closed.exitCode, 3);
    EXPECT_EQ(closed.outputTail, "");
    // The grandchild goes on writing to the file after its parent has ended.
    const ProgramLaunch& forked =
        Ended(Launch(WriteScript("forks.sh", "(sleep 0.3; echo late) &\necho early\nexit 0\n")));
    EXPECT_EQ(forked.outcome, LaunchOutcome::Exited);
    EXPECT_EQ(forked.outputTail, "early\n");
    EXPECT_EQ(WaitForNoZombies(5s), 0);
    EXPECT_EQ(CountOpenDescriptors(), descriptors) << "no descriptor is left open";
    const std::string output = forked.outputPath;
    // The output file outlives the launch's end and still takes what the grandchild writes. A
    // timeout is left to the next line, which then shows the text that was found.
    RunLoopUntil([&] { return ReadWhole(output) == "early\nlate\n"; }, 5s);
    EXPECT_EQ(ReadWhole(output), "early\nlate\n");
}

TEST_F(LaunchRecordsTest, TwoHundredLaunchesKeepTheLastHundred) {
    const int descriptors = CountOpenDescriptors();
    const std::string script = WriteScript("say.sh", "echo \"$1\"\n");
    for (int i = 0; i < 200; ++i) {
        // Started without waiting for the one before, so many programs can be running at once. The
        // number is both the argument and the expected output.
        Launch(script, "", std::to_string(i));
    }
    // The records can only settle at the limit once none is running, because a running launch is
    // not dropped.
    ASSERT_TRUE(RunLoopUntil(
        [] {
            for (const ProgramLaunch& launch : LaunchRecordsNewestFirst()) {
                if (launch.outcome == LaunchOutcome::Running) {
                    return false;
                }
            }
            return true;
        },
        30s,
        [] {
            std::string running;
            for (const ProgramLaunch& launch : LaunchRecordsNewestFirst()) {
                if (launch.outcome == LaunchOutcome::Running) {
                    running += (running.empty() ? "" : ", ") + testing::PrintToString(launch);
                }
            }
            return "still running: " + running;
        }));
    // Each new launch drops the oldest ended record, so at most the running ones are extra.
    RunUntilIdle();
    // One more launch after the others have ended makes the dropping happen again, now with no
    // running record to hold it up.
    Launch(script, "", "last");
    WaitForEnd(NewestId());
    const std::vector<ProgramLaunch> records = LaunchRecordsNewestFirst();
    EXPECT_EQ(records.size(), 100u);
    EXPECT_EQ(records.front().outputTail, "last\n");
    // Counts the files on disk, to show that dropping a record takes its output file with it.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& file :
         std::filesystem::directory_iterator(stateHome_ + "/ondrel/output")) {
        ++files;
    }
    EXPECT_EQ(files, 100u);
    EXPECT_EQ(WaitForNoZombies(5s), 0);
    EXPECT_EQ(CountOpenDescriptors(), descriptors);
}

TEST_F(LaunchRecordsTest, AFullHistoryMovesAside) {
    // The folder is made by hand because no launch has run in this test yet and the log must be
    // there before the first one.
    std::filesystem::create_directories(stateHome_ + "/ondrel");
    // The log holds 1048566 bytes, ten short of 1 MiB. The next event line is longer than that and
    // would take it over, so the log has to move aside first.
    const std::string old(1024 * 1024 - 10, 'o');
    std::ofstream(stateHome_ + "/ondrel/launches.log") << old;
    Ended(Launch(WriteScript("ok.sh", "exit 0\n")));
    // The old text must be found whole under the new name, and the events of the launch go to a
    // fresh file, which is why the size below stays small.
    EXPECT_EQ(ReadWhole(stateHome_ + "/ondrel/launches.log.1"), old);
    EXPECT_NE(HistoryText().find(" exited 0: "), std::string::npos);
    EXPECT_LT(HistoryText().size(), 4096u);
}

TEST_F(LaunchRecordsTest, AHistoryThatCannotBeWrittenCostsOneLineOnStandardError) {
    // The state directory lies under a plain file: nothing can be made there.
    const std::string blocker = scratch_.WriteFile("blocker", "");
    // Set after the fixture has prepared its own state directory and before the first launch.
    // Making a folder below a plain file fails with "Not a directory".
    setenv("XDG_STATE_HOME", (blocker + "/state").c_str(), 1);
    testing::internal::CaptureStderr();
    const ProgramLaunch& first = Ended(Launch(WriteScript("a.sh", "echo a\nexit 2\n")));
    const ProgramLaunch& second = Ended(Launch(WriteScript("b.sh", "exit 0\n")));
    // Taken after both launches have ended, so the single line expected below stands for two
    // launches that could not be written down.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first.exitCode, 2);
    EXPECT_EQ(second.outcome, LaunchOutcome::Exited);
    EXPECT_EQ(first.outputPath, "") << "no output file either; the output went to ours";
    EXPECT_EQ(said, "ondrel: cannot write the launch history, launches go on: mkdir(" + blocker +
                        "/state/ondrel): Not a directory\n");
}

TEST_F(LaunchRecordsTest, AFifoOrALinkInPlaceOfTheHistoryIsRefusedOnceAndNotedInTheRecord) {
    const std::string folder = stateHome_ + "/ondrel";
    std::filesystem::create_directories(folder);
    const std::string history = folder + "/launches.log";
    // The link will point here. Its text is compared at the end to show that nothing was written
    // through the link.
    const std::string target = scratch_.WriteFile("target", "kept\n");
    const struct {
        const char* what;
        std::string refusal;
    } cases[] = {{"fifo", "a FIFO, not a regular file"}, {"link", "a symbolic link, not followed"}};
    for (const auto& item : cases) {
        // Removing a link takes the link and not its target. On the first round there is nothing
        // to remove, which is no error; on the second it clears the regular log left by the last
        // launch.
        std::filesystem::remove(history);
        if (std::string(item.what) == "fifo") {
            ASSERT_EQ(mkfifo(history.c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink(target, history);
        }
        // Captured anew in each round, so that the line is expected once for each kind of file and
        // not once for the whole test.
        testing::internal::CaptureStderr();
        // Without O_NONBLOCK the FIFO's open would wait here for a reader that never comes.
        const ProgramLaunch& first = Ended(Launch(WriteScript("a.sh", "exit 0\n")));
        const ProgramLaunch& second = Ended(Launch(WriteScript("b.sh", "exit 0\n")));
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string problem = "open(" + history + "): " + item.refusal;
        EXPECT_EQ(said,
                  "ondrel: cannot write the launch history, launches go on: " + problem + "\n")
            << item.what;
        // The complaint on standard error comes once, but both records carry the reason, so each
        // launch shows for itself that it is missing from the history.
        EXPECT_EQ(first.notRecorded, "launch history: " + problem) << item.what;
        EXPECT_EQ(second.notRecorded, "launch history: " + problem) << item.what;
        EXPECT_EQ(second.outcome, LaunchOutcome::Exited) << item.what;
        // A write that works again ends the refusal, so that a later one is said anew.
        std::filesystem::remove(history);
        // With the obstacle gone, this launch makes a regular log and ends the silence. Otherwise
        // the link in the next round would be refused without a word, and the captured text would
        // be empty.
        EXPECT_EQ(Ended(Launch(WriteScript("c.sh", "exit 0\n"))).notRecorded, "") << item.what;
    }
    EXPECT_EQ(ReadWhole(target), "kept\n");
}

}  // namespace
