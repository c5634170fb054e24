// SPDX-License-Identifier: GPL-3.0-or-later
// ShellExecute: programs start with their parameter word as one argument, documents with
// their application, both in the working directory; failures come back as their codes.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/shell.h"
#include "platform/shell/shell_codes.h"
#include "platform/shell/shell_start_hook.h"
#include "platform/testing/shell_test_seam.h"
#include "services/launches/launch_records.h"
#include "services/launches/launch_store.h"
#include "tests/support/child_processes.h"
#include "tests/support/recorder_log.h"
#include "tests/support/shell_world.h"
#include "tests/support/unprivileged.h"

namespace {

// Starts real programs and documents through ShellExecute and checks what reached the child. The
// started program is a recorder that logs its arguments, working directory and open descriptors,
// so most tests compare that log with what they asked for. Starts return before the child has
// written its line, hence the waits on log_. A result above 32 means started; anything else is an
// error code. Apart from the log, the tests read the last launch request and the stored launch
// records.
constexpr int kShowNormal = 1;

// Passes no window and no operation, which opens the file. An empty string goes on as an empty
// string, not as null; the last test passes null itself.
std::uintptr_t Execute(const std::string& file, const std::string& parameters,
                       const std::string& directory) {
    return ShellExecute(nullptr, nullptr, file.c_str(), parameters.c_str(), directory.c_str(),
                        kShowNormal);
}

class ShellExecuteTest : public ShellWorld {
  protected:
    void SetUp() override {
        ShellWorld::SetUp();
        // Kept empty on purpose: tests use it as working directory and later check that it is
        // still empty, which shows that no shell ran part of a word or script. The note lies in a
        // different directory for the same reason.
        work_ = scratch_.MakeDirectory("work");
        note_ = scratch_.WriteFile("docs/note.txt", "a note\n");
    }

    // Starts file and waits for the recorder's line of this start.
    RecordedLaunch ExecuteAndRecord(const std::string& file, const std::string& parameters,
                                    const std::string& directory) {
        // The number of lines already logged is the index of the next one: after two starts this
        // is 2, the wait is for three lines, and launches[2] is the new start. This holds only
        // while starts are made one at a time and each is waited for.
        const std::size_t before = ReadRecordedLaunches(log_).size();
        const std::uintptr_t result = Execute(file, parameters, directory);
        EXPECT_GT(result, 32u) << file;
        const std::vector<RecordedLaunch> launches = WaitForRecordedLaunches(log_, before + 1);
        // The wait can end without the new line. Reading launches[before] would then be out of
        // range, so the test is marked failed and gets an empty record.
        if (launches.size() <= before) {
            ADD_FAILURE() << "the recorder did not log a start of " << file << "; it logged "
                          << testing::PrintToString(launches);
            return {};
        }
        return launches[before];
    }

    // Starts programs and documents (both ways of starting) and waits until every child is
    // reaped.
    void StartManyAndReapThem() {
        constexpr int kStarts = 40;
        for (int i = 0; i < kStarts; ++i) {
            // Every fourth start is a document: i = 0, 4, ... 36 gives 10 documents among 30
            // programs, so both ways of starting leave children to reap.
            const std::string file = i % 4 == 0 ? note_ : RecorderProgram();
            ASSERT_GT(Execute(file, std::to_string(i), work_), 32u) << i;
        }
        // Waits for 40 lines in all, not 40 more, so the log must be empty when this is called.
        EXPECT_EQ(WaitForRecordedLaunches(log_, kStarts).size(), static_cast<std::size_t>(kStarts));
        EXPECT_EQ(WaitForNoZombies(std::chrono::seconds(5)), 0);
    }

    std::string work_;
    std::string note_;
};

TEST_F(ShellExecuteTest, ParameterWordArrivesAsOneLiteralArgument) {
    const std::string recorder = RecorderProgram();
    // Each word but the first holds something a shell would act on: a command separator, a
    // substitution, a pipe, a pattern, quotes, blanks or a redirection. Unchanged arrival as the
    // one argument after the program name shows that the word was neither split nor interpreted.
    const std::vector<std::string> words = {
        "plain",
        "a; touch semicolon-ran",
        "$(touch substitution-ran)",
        "`touch backquote-ran`",
        "x && touch and-ran",
        "x | touch pipe-ran",
        "*",
        "'single quoted'",
        "\"double quoted\"",
        "two  blanks\tand a tab",
        "> redirected",
    };
    for (const std::string& word : words) {
        const RecordedLaunch launch = ExecuteAndRecord(recorder, word, work_);
        EXPECT_EQ(launch.arguments, (std::vector<std::string>{recorder, word})) << word;
    }
    // No shell ever saw the words: nothing they would have made exists.
    EXPECT_TRUE(std::filesystem::is_empty(work_));
}

TEST_F(ShellExecuteTest, AnArgumentListArrivesAsGivenEachOneArgument) {
    struct ListCase {
        std::vector<std::string> arguments;
        // Only a text form of the list, joined with blanks: arguments holding blanks are quoted,
        // and an empty one leaves just the two blanks around it, as in the second case. The child
        // gets its arguments from the list, where the empty one is still an argument.
        std::string parameterText;  // what the hooks and the launch record see
    };
    const std::string recorder = RecorderProgram();
    const std::vector<ListCase> cases = {
        {{"one", "two", "three"}, "one two three"},
        {{"a b", "", "c; touch ran"}, "\"a b\"  \"c; touch ran\""},
        {{"a b"}, "a b"},  // one is the parameter word, as ShellExecute passes it
        {{}, ""},
    };
    for (const ListCase& c : cases) {
        const std::size_t before = ReadRecordedLaunches(log_).size();
        ASSERT_GT(ShellExecuteWithArguments(nullptr, nullptr, recorder.c_str(), c.arguments,
                                            work_.c_str(), kShowNormal),
                  32u);
        const std::vector<RecordedLaunch> launches = WaitForRecordedLaunches(log_, before + 1);
        // Stops here if the count is off, because back() below must be this start's line and not
        // an earlier one's.
        ASSERT_EQ(launches.size(), before + 1) << c.parameterText;
        std::vector<std::string> expected{recorder};
        expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(launches.back().arguments, expected);
        EXPECT_EQ(LastLaunchRequest().parameters, c.parameterText);
        // The newest record comes first. Its command line is the program, then a blank and the
        // parameter text; without parameters there is no trailing blank.
        EXPECT_EQ(LaunchRecordsNewestFirst().at(0).commandLine,
                  c.parameterText.empty() ? recorder : recorder + " " + c.parameterText);
    }
    EXPECT_TRUE(std::filesystem::is_empty(work_));

    // A document's application gets the document alone.
    const std::size_t before = ReadRecordedLaunches(log_).size();
    // The two options are accepted by the call but do not reach the application: the child sees
    // only its own name and the document's path.
    ASSERT_GT(ShellExecuteWithArguments(nullptr, nullptr, note_.c_str(), {"-v", "-x"},
                                        work_.c_str(), kShowNormal),
              32u);
    const std::vector<RecordedLaunch> launches = WaitForRecordedLaunches(log_, before + 1);
    ASSERT_EQ(launches.size(), before + 1);
    EXPECT_EQ(launches.back().arguments, (std::vector<std::string>{recorder, note_}));
}

TEST_F(ShellExecuteTest, EmptyParametersAreLeftOut) {
    const RecordedLaunch launch = ExecuteAndRecord(RecorderProgram(), "", work_);
    // An empty parameter word becomes no argument at all, not an empty one, so the child sees just
    // its own name. An empty entry in an argument list is kept, by contrast.
    EXPECT_EQ(launch.arguments, std::vector<std::string>{RecorderProgram()});
}

TEST_F(ShellExecuteTest, ProgramRunsInTheWorkingDirectory) {
    struct DirectoryCase {
        std::string what;
        std::string directory;
        std::string expected;
    };
    // Moves the test process itself into docs, the base for the last two cases: "" runs the child
    // in docs, and "../work" leads from docs to work_.
    EnterDirectory("docs");
    const std::vector<DirectoryCase> cases = {
        {"absolute", work_, work_},
        {"empty: the current one", "", scratch_.PathOf("docs")},
        {"relative to the current one", "../work", scratch_.PathOf("docs/../work")},
    };
    for (const DirectoryCase& test : cases) {
        const RecordedLaunch launch = ExecuteAndRecord(RecorderProgram(), "", test.directory);
        // Compares the directories themselves, not their spelling: the child may report "work"
        // where the expected path is written "docs/../work".
        EXPECT_TRUE(std::filesystem::equivalent(launch.directory, test.expected)) << test.what;
    }
}

TEST_F(ShellExecuteTest, ProgramIsFoundLikeFindExecutableFindsIt) {
    LinkRecorder("bin/rec");
    const std::string withBlanks = LinkRecorder("my dir/my recorder");
    LinkRecorder("path-bin/ondrel-test-path-recorder");

    // Found in the working directory passed with the call. The child's first argument stays "rec"
    // as the caller wrote it, not the full path that the search found.
    RecordedLaunch launch = ExecuteAndRecord("rec", "p", scratch_.PathOf("bin"));
    EXPECT_EQ(launch.arguments, (std::vector<std::string>{"rec", "p"}));
    EXPECT_EQ(launch.directory, scratch_.PathOf("bin"));

    // Nothing of this name lies in work_, so it has to come from PATH; the child still runs in
    // work_, not where the program was found.
    launch = ExecuteAndRecord("ondrel-test-path-recorder", "", work_);
    EXPECT_EQ(launch.arguments, std::vector<std::string>{"ondrel-test-path-recorder"});
    EXPECT_EQ(launch.directory, work_);

    // The program word comes already split: its blanks are part of the name.
    launch = ExecuteAndRecord(withBlanks, "a b", work_);
    EXPECT_EQ(launch.arguments, (std::vector<std::string>{withBlanks, "a b"}));
}

TEST_F(ShellExecuteTest, DocumentOpensWithItsApplicationInTheWorkingDirectory) {
    const std::string recorder = RecorderProgram();
    RecordedLaunch launch = ExecuteAndRecord(note_, "", work_);
    EXPECT_EQ(launch.arguments, (std::vector<std::string>{recorder, note_}));
    EXPECT_EQ(launch.directory, work_);

    // The relative name is looked up in the given directory, and the application receives the full
    // path, so it does not depend on its working directory to find the document.
    launch = ExecuteAndRecord("note.txt", "", scratch_.PathOf("docs"));
    EXPECT_EQ(launch.arguments, (std::vector<std::string>{recorder, note_}));
    EXPECT_EQ(launch.directory, scratch_.PathOf("docs"));

    const std::string withBlanks = scratch_.WriteFile("my dir/read me.txt", "words\n");
    launch = ExecuteAndRecord(withBlanks, "", work_);
    EXPECT_EQ(launch.arguments, (std::vector<std::string>{recorder, withBlanks}));
}

TEST_F(ShellExecuteTest, FailuresGiveTheirCodesAndStartNothing) {
    struct FailureCase {
        std::string what;
        std::string file;
        std::string directory;
        std::uintptr_t code;
    };
    const std::string root = scratch_.Path();
    const std::string unassociated = scratch_.WriteFile("docs/data.zzz", "data\n");
    // The length is given because the content holds a zero byte; without it the string would end
    // there and the file would be two bytes long.
    const std::string binary = scratch_.WriteFile("docs/blob", std::string("\x7f\x01\x00", 3));
    // Run by a shell, either script would leave its mark in the working directory.
    const std::string noInterpreter =
        scratch_.WriteFile("bin/no-interpreter", "touch no-interpreter-ran\n", 0755);
    const std::string missingInterpreter = scratch_.WriteFile(
        "bin/missing-interpreter", "#!/nonexistent/interpreter\ntouch ran\n", 0755);
    const std::string recorder = RecorderProgram();
    // The codes tell a missing last part from a missing way to it: docs/missing.txt is a file not
    // found, gone/note.txt a path not found. A bad working directory is always a path error here,
    // even for a program that exists. A script whose interpreter is missing counts as a file not
    // found, although the script itself is there.
    const std::vector<FailureCase> cases = {
        {"type without an application", unassociated, work_, kShellNoAssociation},
        {"not executable, no application", binary, work_, kShellNoAssociation},
        {"missing file", root + "/docs/missing.txt", work_, kShellFileNotFound},
        {"missing program", root + "/bin/missing", work_, kShellFileNotFound},
        {"bare name nowhere", "ondrel-no-such-program", work_, kShellFileNotFound},
        {"empty program word", "", work_, kShellFileNotFound},
        {"missing directory on the way", root + "/gone/note.txt", work_, kShellPathNotFound},
        {"missing working directory", recorder, root + "/gone", kShellPathNotFound},
        {"document in a missing working directory", note_, root + "/gone", kShellPathNotFound},
        {"working directory is a file", recorder, note_, kShellPathNotFound},
        {"script without an interpreter line", noInterpreter, work_, kShellNotAProgram},
        {"script with a missing interpreter", missingInterpreter, work_, kShellFileNotFound},
    };
    for (const FailureCase& test : cases) {
        EXPECT_EQ(Execute(test.file, "x", test.directory), test.code) << test.what;
    }
    // The same note opens when no operation is given, so the code here comes from the word "print"
    // alone.
    EXPECT_EQ(ShellExecute(nullptr, "print", note_.c_str(), "", work_.c_str(), kShowNormal),
              kShellNoAssociation)
        << "an operation other than open";
    EXPECT_TRUE(std::filesystem::is_empty(work_));
    EXPECT_TRUE(ReadRecordedLaunches(log_).empty());
}

TEST_F(ShellExecuteTest, DirectoryThatMayNotBeSearchedIsAccessDenied) {
    // Permission bits do not stop root, so as root the direct checks would fail;
    // PassesAsUnprivilegedUser decides the result in that case.
    if (RunningAsRoot()) {
        EXPECT_TRUE(PassesAsUnprivilegedUser());
        return;
    }
    const std::string program = LinkRecorder("locked/rec");
    const std::string locked = scratch_.PathOf("locked");
    // Read without search permission: the names in the directory can be listed, but nothing in it
    // can be reached. The first call needs it to find the program, the second to enter it as
    // working directory.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    EXPECT_EQ(Execute(program, "", work_), kShellAccessDenied);
    EXPECT_EQ(Execute(RecorderProgram(), "", locked), kShellAccessDenied);
    // Given back before the test ends, since without search permission nothing below the directory
    // can be reached or removed.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_TRUE(ReadRecordedLaunches(log_).empty());
}

TEST_F(ShellExecuteTest, StartedProgramsGetNoDescriptorOfOurs) {
    // Descriptors without close-on-exec, as a careless library might leave them.
    const int file = open("/dev/null", O_RDONLY);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_GE(file, 0);
    // Only standard input, output and error may be open in the child. The file and both pipe ends
    // opened above would show up as further numbers if they were inherited.
    const std::vector<int> standard = {0, 1, 2};
    EXPECT_EQ(ExecuteAndRecord(RecorderProgram(), "p", work_).descriptors, standard);
    EXPECT_EQ(ExecuteAndRecord(note_, "", work_).descriptors, standard);
    close(file);
    close(ends[0]);
    close(ends[1]);
}

TEST_F(ShellExecuteTest, ManyStartsLeaveNoZombieChild) {
    StartManyAndReapThem();
}

// Nobody watches the starts: the shell reaps its children itself, and nothing is recorded.
TEST_F(ShellExecuteTest, WithoutAStartHookManyStartsLeaveNoZombieChildAndNoRecord) {
    // Must be cleared before the first start, because a start made with the hook in place could
    // leave a record and the store would not be empty.
    InstalledShellStartHook = nullptr;
    StartManyAndReapThem();
    EXPECT_TRUE(LaunchStore().empty());
}

TEST_F(ShellExecuteTest, KeepsTheLastRequestForTests) {
    const unsigned before = LastLaunchRequest().count;
    ShellExecute(nullptr, nullptr, RecorderProgram().c_str(), "p q", work_.c_str(), 7);
    LaunchRecord record = LastLaunchRequest();
    EXPECT_EQ(record.count, before + 1);
    EXPECT_EQ(record.file, RecorderProgram());
    EXPECT_EQ(record.parameters, "p q");
    EXPECT_EQ(record.directory, work_);
    EXPECT_EQ(record.showState, 7);
    EXPECT_GT(record.result, 32u);

    // Failed requests are kept and counted too, hence before + 2, and null parameters and
    // directory are stored as empty strings.
    ShellExecute(nullptr, nullptr, "ondrel-no-such-program", nullptr, nullptr, 3);
    record = LastLaunchRequest();
    EXPECT_EQ(record.count, before + 2);
    EXPECT_EQ(record.parameters, "");
    EXPECT_EQ(record.directory, "");
    EXPECT_EQ(record.showState, 3);
    EXPECT_EQ(record.result, kShellFileNotFound);
    // The first start was real and nothing has waited for it yet; this lets its child write to the
    // log before the test ends.
    WaitForRecordedLaunches(log_, 1);
}

}  // namespace
