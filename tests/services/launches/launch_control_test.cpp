// SPDX-License-Identifier: GPL-3.0-or-later
// Control over running launches, on real children: what runs for a watched file, a call once a
// launch has ended, a stop that reaches the launch's whole process group, and a skipped record.

#include "services/launches/launch_control.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "platform/shell/shell.h"
#include "services/launches/launch_records.h"
#include "services/launches/launch_texts.h"
#include "tests/support/launch_world.h"
#include "tests/support/wait_until.h"

namespace {

using namespace std::chrono_literals;

class LaunchControlTest : public LaunchWorld {
  protected:
    std::uint64_t Launch(const std::string& script, const std::string& watched) {
        SetNextLaunchWatchedPath(watched);
        EXPECT_GT(ShellExecute(nullptr, nullptr, script.c_str(), "", "", 1), 32u) << script;
        return NewestId();
    }

    // A script that has written its first line to marks is running, its traps set.
    WaitResult WaitForLine(const std::string& marks, const std::string& line) {
        return RunLoopUntil([&] { return ReadWhole(marks).find(line) != std::string::npos; }, 10s,
                            [&] { return "marks \"" + ReadWhole(marks) + "\""; });
    }

    static void CountCall(void* data) { ++*static_cast<int*>(data); }
};

// A process that no longer runs is in /proc no more, or is a zombie there.
bool ProcessIsGone(const std::string& processId) {
    std::ifstream stat("/proc/" + processId + "/stat");
    std::string pid, name, state;
    return !(stat >> pid >> name >> state) || state == "Z";
}

std::string ProcessName(const std::string& processId) {
    std::ifstream comm("/proc/" + processId + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

TEST_F(LaunchControlTest, AStopReachesTheWholeGroupAndSaysHowLongItTook) {
    const std::string marks = scratch_.PathOf("marks");
    const std::string watched = scratch_.WriteFile("built.txt", "x\n");
    // The process the script starts writes its own mark, from a shell of its own: until it has
    // been replaced by a new program, a forked child runs the script's trap, and a SIGTERM that
    // came in that moment would be taken by the trap and lost with the exec.
    const std::string script = WriteScript(
        "build.sh", "trap 'echo term >> " + marks + "; exit 0' TERM\nsh -c 'echo started $$ >> " +
                        marks + "; exec sleep 60' &\nwait\n");
    const std::uint64_t id = Launch(script, watched);
    ASSERT_TRUE(WaitForLine(marks, "started "));
    EXPECT_EQ(RunningLaunchOf(watched), id);
    EXPECT_EQ(RunningLaunchOf(scratch_.PathOf("other.txt")), 0u);
    const std::string grandchild = ReadWhole(marks).substr(8, ReadWhole(marks).find('\n') - 8);
    // Until the shell's forked child has become sleep it still runs the shell's TERM trap,
    // which would take the signal and then be reset by the exec.
    ASSERT_TRUE(
        RunLoopUntil([&] { return ProcessName(grandchild) == "sleep"; }, 10s,
                     [&] { return "process " + grandchild + " is " + ProcessName(grandchild); }));

    int calls = 0;
    StopLaunch(id, 5, CountCall, &calls);
    EXPECT_TRUE(LaunchIsBeingStopped(id));
    ASSERT_TRUE(RunLoopUntil([&] { return calls == 1; }, 10s, [&] { return DescribeLaunch(id); }));

    EXPECT_EQ(ReadWhole(marks).find("term"), ReadWhole(marks).rfind("term")) << ReadWhole(marks);
    EXPECT_NE(ReadWhole(marks).find("term"), std::string::npos) << "SIGTERM reached the script";
    EXPECT_TRUE(RunLoopUntil([&] { return ProcessIsGone(grandchild); }, 10s,
                             [&] { return "process " + grandchild; }))
        << "what the command started is stopped with it";
    EXPECT_FALSE(LaunchIsBeingStopped(id));
    EXPECT_EQ(RunningLaunchOf(watched), 0u);
    const std::string note = RestartNote(id);
    EXPECT_TRUE(std::regex_match(
        note, std::regex("restarted: stopped process " +
                         std::to_string(LaunchRecordById(id)->processId) + " after \\d+\\.\\d s")))
        << note;
    EXPECT_NE(HistoryText().find(" stopping: " + watched + " (process "), std::string::npos)
        << HistoryText();
}

// SIGTERM is sent once, however often the stop is asked for; what ignores it is killed once
// the grace has passed, and every handler is called.
TEST_F(LaunchControlTest, ALaunchThatIgnoresTheStopIsKilledAfterTheGraceAndSignalledOnce) {
    const std::string marks = scratch_.PathOf("marks");
    const std::string watched = scratch_.WriteFile("stubborn.txt", "x\n");
    const std::string script =
        WriteScript("stubborn.sh", "trap 'echo term >> " + marks + "' TERM\necho ready >> " +
                                       marks + "\nwhile :; do sleep 0.05; done\n");
    const std::uint64_t id = Launch(script, watched);
    ASSERT_TRUE(WaitForLine(marks, "ready"));

    int calls = 0;
    StopLaunch(id, 1, CountCall, &calls);
    StopLaunch(id, 1, CountCall, &calls);
    ASSERT_TRUE(WaitForLine(marks, "term"));
    ASSERT_TRUE(RunLoopUntil([&] { return calls == 2; }, 20s, [&] { return DescribeLaunch(id); }));

    const ProgramLaunch* launch = LaunchRecordById(id);
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->outcome, LaunchOutcome::Killed) << DescribeLaunch(id);
    EXPECT_EQ(launch->signal, 9);
    const std::string seen = ReadWhole(marks);
    EXPECT_EQ(seen.find("term"), seen.rfind("term")) << "SIGTERM sent twice: " << seen;
}

TEST_F(LaunchControlTest, AnEndedLaunchIsCalledBackAtTheLoopsNextTurnNotAtOnce) {
    const std::string watched = scratch_.WriteFile("quick.txt", "x\n");
    const std::uint64_t id = Launch(WriteScript("quick.sh"), watched);
    ASSERT_TRUE(WaitForEnd(id));
    int calls = 0;
    WhenLaunchEnds(id, CountCall, &calls);
    WhenLaunchEnds(id + 1000, CountCall, &calls);  // never known
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(RunLoopUntil([&] { return calls == 2; }, 10s,
                             [&] { return std::to_string(calls) + " calls"; }));
    // A stop of what has ended sends nothing, and calls back all the same.
    StopLaunch(id, 5, CountCall, &calls);
    EXPECT_FALSE(LaunchIsBeingStopped(id));
    EXPECT_TRUE(RunLoopUntil([&] { return calls == 3; }, 10s,
                             [&] { return std::to_string(calls) + " calls"; }));
    EXPECT_EQ(RestartNote(id), "restarted");
}

TEST_F(LaunchControlTest, ASkippedLaunchIsRecordedEndedAndWrittenDown) {
    const std::string watched = scratch_.PathOf("busy.txt");
    RecordSkippedLaunch(watched);
    const ProgramLaunch* launch = LastLaunchOf(watched);
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->outcome, LaunchOutcome::Skipped);
    EXPECT_EQ(launch->processId, 0);
    EXPECT_EQ(LaunchOutcomeText(*launch), "skipped: still running");
    EXPECT_TRUE(std::regex_match(LaunchTimesText(*launch),
                                 std::regex("\\d\\d:\\d\\d:\\d\\d, skipped: still running")))
        << LaunchTimesText(*launch);
    EXPECT_EQ(RunningLaunchOf(watched), 0u);
    EXPECT_NE(HistoryText().find(" skipped: still running: " + watched + "\n"), std::string::npos)
        << HistoryText();
}

}  // namespace
