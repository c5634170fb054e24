// SPDX-License-Identifier: GPL-3.0-or-later
// The program's launch records as a failure message prints them: every field by name, texts
// quoted, the outcome by its name.
#include "tests/support/program_launch_printer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/shell/shell.h"
#include "platform/shell/shell_codes.h"
#include "tests/support/launch_world.h"

namespace {

using testing::PrintToString;

// Checks the printed form of launch records, first on a record filled by hand and then on one that
// a real failed start leaves behind. The first two tests need no program around them and compare
// whole texts. The last runs in LaunchWorld, starts a program that does not exist, looks its
// record up by the newest id and compares only the parts that are the same on every run.
TEST(ProgramLaunchPrinter, ARecordPrintsEveryFieldByName) {
    ProgramLaunch launch;
    launch.id = 4;
    launch.startTime = 1772359200;
    launch.endTime = 1772359201;
    launch.watchedPath = "/home/u/report.txt";
    launch.commandLine = "frob.sh \"a b\"";
    launch.directory = "";
    launch.program = "/home/u/bin/frob.sh";
    launch.processId = 4242;
    launch.outcome = LaunchOutcome::Exited;
    // signal, failureCode and previousStamp stay unset, so the expected 0, 0 and "" also pin the
    // record's default values.
    launch.exitCode = 3;
    launch.outputPath = "/state/ondrel/output/4.txt";
    // The two line breaks must come out as \n inside the quotes, which keeps the printed record on
    // one line.
    launch.outputTail = "starting\ncannot frob\n";
    launch.stamp = "03/01/2026 10:00:00";
    launch.reason = LaunchReason::kAppeared;
    launch.policyNote = "queued";
    EXPECT_EQ(PrintToString(launch),
              "{id=4, startTime=1772359200, endTime=1772359201, "
              "watchedPath=\"/home/u/report.txt\", commandLine=\"frob.sh \\\"a b\\\"\", "
              "directory=\"\", program=\"/home/u/bin/frob.sh\", processId=4242, "
              "outcome=LaunchOutcome::Exited, exitCode=3, signal=0, failureCode=0, "
              "outputPath=\"/state/ondrel/output/4.txt\", "
              "outputTail=\"starting\\ncannot frob\\n\", stamp=\"03/01/2026 10:00:00\", "
              "previousStamp=\"\", reason=appeared, policyNote=\"queued\"}");
}

TEST(ProgramLaunchPrinter, EachOutcomePrintsByItsName) {
    struct Case {
        LaunchOutcome outcome;
        const char* printed;
    };
    const Case cases[] = {
        {LaunchOutcome::Running, "LaunchOutcome::Running"},
        {LaunchOutcome::Exited, "LaunchOutcome::Exited"},
        {LaunchOutcome::Killed, "LaunchOutcome::Killed"},
        {LaunchOutcome::NotStarted, "LaunchOutcome::NotStarted"},
        {LaunchOutcome::Handed, "LaunchOutcome::Handed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintToString(c.outcome), c.printed);
    }
}

using ProgramLaunchPrinterOfAStart = LaunchWorld;

TEST_F(ProgramLaunchPrinterOfAStart, AFailedStartPrintsWhyAndForWhichFile) {
    // Has to come before ShellExecute, since it sets the path for the next launch.
    SetNextLaunchWatchedPath("/nowhere/watched.txt");
    ASSERT_EQ(ShellExecute(nullptr, nullptr, "ondrel-no-such-program", "-x", "", 1),
              kShellFileNotFound);
    const ProgramLaunch* launch = LaunchRecordById(NewestId());
    // An assertion that ends the test, because the record is dereferenced just below.
    ASSERT_NE(launch, nullptr);
    const std::string printed = PrintToString(*launch);
    // Only a fragment is searched for: the id and the times ahead of it differ from run to run.
    // The program and its parameter appear joined by one space.
    EXPECT_NE(printed.find(", watchedPath=\"/nowhere/watched.txt\", "
                           "commandLine=\"ondrel-no-such-program -x\", "),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find(", outcome=LaunchOutcome::NotStarted, exitCode=0, signal=0, "
                           "failureCode=2, outputPath=\"\", "),
              std::string::npos)
        << printed;
    // DescribeLaunch is held to the same text as the printer, with "launch " in front; an id
    // without a record gets a sentence instead.
    EXPECT_EQ(DescribeLaunch(launch->id), "launch " + printed);
    EXPECT_EQ(DescribeLaunch(0), "no record of launch 0");
}

}  // namespace
