// SPDX-License-Identifier: GPL-3.0-or-later
// StartProgram: a start that fails gives the code of the step that failed and leaves no child
// behind; a program that starts begins with no signal blocked or ignored, whatever ours are.
// Both ways of starting (a program, a document's application) make the child the leader of a
// process group of its own and put the additions into its environment.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/shell/shell_codes.h"
#include "platform/shell/shell_open.h"
#include "platform/shell/shell_spawn.h"
#include "tests/support/recorder/record_format.h"
#include "tests/support/recorder_log.h"
#include "tests/support/shell_world.h"

namespace {

using StartProgramTest = ShellWorld;

TEST_F(StartProgramTest, AFailedStartNamesTheStepThatFailed) {
    struct FailureCase {
        std::string what;
        std::string program;
        std::string directory;
        std::uintptr_t code;
    };
    const std::string root = scratch_.Path();
    const std::string work = scratch_.MakeDirectory("work");
    const std::string file = scratch_.WriteFile("docs/note.txt", "a note\n");
    const std::string noInterpreter = scratch_.WriteFile("bin/no-interpreter", "touch ran\n", 0755);
    // The directory is checked before the start, but it may go in between: then the start
    // fails entering it, which is told as the directory's failure, not the program's.
    const std::vector<FailureCase> cases = {
        {"missing program", root + "/bin/missing", work, kShellFileNotFound},
        {"working directory gone", RecorderProgram(), root + "/gone", kShellPathNotFound},
        {"working directory is a file", RecorderProgram(), file, kShellPathNotFound},
        {"script without an interpreter line", noInterpreter, work, kShellNotAProgram},
    };
    for (const FailureCase& test : cases) {
        const StartedChild started =
            StartProgram(test.program, test.program, {}, test.directory, -1);
        EXPECT_EQ(started.code, test.code) << test.what;
        EXPECT_EQ(started.processId, 0) << test.what << ": no child is left to reap";
    }
    EXPECT_TRUE(ReadRecordedLaunches(log_).empty());
}

TEST_F(StartProgramTest, TheProgramStartsWithNoSignalBlockedOrIgnored) {
    const std::string work = scratch_.MakeDirectory("work");
    const std::string script =
        WriteScript("bin/signals", "exec grep -E '^Sig(Blk|Ign)' /proc/self/status > signals\n");
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigset_t saved;
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &blocked, &saved), 0);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction savedAction {};
    ASSERT_EQ(sigaction(SIGUSR2, &ignore, &savedAction), 0);

    const StartedChild started = StartProgram(script, script, {}, work, -1);
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    sigaction(SIGUSR2, &savedAction, nullptr);
    ASSERT_EQ(started.code, kShellSucceeded);
    int status = 0;
    ASSERT_EQ(waitpid(started.processId, &status, 0), started.processId);

    std::ifstream signals(work + "/signals");
    std::ostringstream text;
    text << signals.rdbuf();
    EXPECT_EQ(text.str(), "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
}

TEST_F(StartProgramTest, EveryStartLeadsAProcessGroupOfItsOwn) {
    const std::string work = scratch_.MakeDirectory("work");
    const std::string program = WriteScript("bin/quick");
    const std::string note = scratch_.WriteFile("docs/note.txt", "a note\n");
    struct StartCase {
        std::string what;
        StartedChild started;
    };
    const std::vector<StartCase> cases = {
        {"program", StartProgram(program, program, {}, work, -1)},
        {"document", OpenDocument(note, work, -1)},
        {"document in our own directory", OpenDocument(note, "", -1)},
    };
    for (const StartCase& test : cases) {
        ASSERT_EQ(test.started.code, kShellSucceeded) << test.what;
        ASSERT_GT(test.started.processId, 0) << test.what;
        // The child is not reaped yet, so its group can be asked even once it has ended.
        EXPECT_EQ(getpgid(test.started.processId), test.started.processId) << test.what;
        EXPECT_NE(getpgid(test.started.processId), getpgrp()) << test.what;
        int status = 0;
        EXPECT_EQ(waitpid(test.started.processId, &status, 0), test.started.processId) << test.what;
    }
}

TEST_F(StartProgramTest, BothWaysOfStartingPutTheAdditionsIntoTheEnvironment) {
    const std::string work = scratch_.MakeDirectory("work");
    setenv("ONDREL_TEST_REPLACED", "ours", 1);
    const std::string program =
        WriteScript("bin/environment", "env | grep '^ONDREL_TEST_' | sort > environment\n");
    const StartedChild started = StartProgram(
        program, program, {}, work, -1,
        {"ONDREL_TEST_ADDED=a <b> \"c\"", "ONDREL_TEST_EMPTY=", "ONDREL_TEST_REPLACED=theirs"});
    unsetenv("ONDREL_TEST_REPLACED");
    ASSERT_EQ(started.code, kShellSucceeded);
    int status = 0;
    ASSERT_EQ(waitpid(started.processId, &status, 0), started.processId);
    std::ifstream environment(work + "/environment");
    std::ostringstream text;
    text << environment.rdbuf();
    EXPECT_EQ(text.str(),
              "ONDREL_TEST_ADDED=a <b> \"c\"\nONDREL_TEST_EMPTY=\nONDREL_TEST_REPLACED=theirs\n");

    // The recorder, a document's application here, logs to the file that its environment names.
    const std::string note = scratch_.WriteFile("docs/note.txt", "a note\n");
    const std::string otherLog = scratch_.PathOf("other.log");
    const StartedChild opened =
        OpenDocument(note, work, -1, {std::string(kRecorderLogVariable) + "=" + otherLog});
    ASSERT_EQ(opened.code, kShellSucceeded);
    ASSERT_GT(opened.processId, 0);
    ASSERT_EQ(waitpid(opened.processId, &status, 0), opened.processId);
    EXPECT_EQ(ReadRecordedLaunches(otherLog).size(), 1u);
    EXPECT_TRUE(ReadRecordedLaunches(log_).empty());
}

}  // namespace
