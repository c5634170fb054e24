// SPDX-License-Identifier: GPL-3.0-or-later
// Launching entries through the real shell services: the recorder program logs how it was
// started, the test desktop says which documents open with it, and the test seam answers the
// message boxes.

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "core/watch_entry.h"
#include "launch/launch_entry.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "services/launches/launch_records.h"
#include "services/launches/launch_texts.h"
#include "store/preferences.h"
#include "tests/support/program_launch_printer.h"
#include "tests/support/program_windows_fixture.h"
#include "tests/support/recorder_log.h"
#include "tests/support/test_desktop.h"
#include "tests/support/test_files.h"
#include "tests/support/wait_until.h"

namespace {

// Gives each test the test desktop, a scratch directory, a recorder log inside it and the
// program's windows. A test builds an entry with EntryWith and then either starts it through
// LaunchAndRecord, which waits for the recorder's log line, or calls LaunchEntry directly when no
// recorded start is expected and the message boxes are what counts.
class LaunchEntryTest : public testing::Test {
  protected:
    void SetUp() override {
        UseTestDesktop();
        SetRecorderLog(log_);
        // The setting is global and some tests turn it on, so each test begins with it off.
        AssociationWarningOn = 0;
    }

    // InitEntry first fills in the defaults for a real file, including a work directory taken from
    // its path. The two copies then replace the command line and the work directory, which becomes
    // empty unless one is given. Entries of one test all watch the same watched.txt. The checks
    // are EXPECT because ASSERT cannot be used in a function that returns a value.
    WatchEntry EntryWith(const std::string& commandLine, const std::string& workDir = "") {
        WatchEntry entry;
        EXPECT_TRUE(InitEntry(entry, scratch_.WriteFile("watched.txt", "x")));
        EXPECT_TRUE(CopyToField(entry.commandLine, commandLine)) << commandLine;
        EXPECT_TRUE(CopyToField(entry.workDir, workDir)) << workDir;
        return entry;
    }

    // Launches the entry and waits for the recorder's line of it.
    RecordedLaunch LaunchAndRecord(const WatchEntry& entry) {
        // Counted before the launch, because the program runs on its own and may have logged its
        // line by the time LaunchEntry returns. The log grows over a whole test, so the new start
        // is the one past this count.
        const std::size_t before = ReadRecordedLaunches(log_).size();
        LaunchEntry(MainWindow, entry);
        const std::vector<RecordedLaunch> launches = WaitForRecordedLaunches(log_, before + 1);
        // Fewer lines than expected mean that the recorder did not start in time, more mean that
        // it ran too often. Either way the last line cannot be taken for this entry's start, and
        // the caller gets an empty record.
        if (launches.size() != before + 1) {
            ADD_FAILURE() << "the recorder logged " << launches.size() - before << " starts of ["
                          << entry.commandLine << "]: " << testing::PrintToString(launches);
            return {};
        }
        return launches.back();
    }

    TemporaryDirectory scratch_{"ondrel-launch"};
    // Built from scratch_, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    std::string log_ = scratch_.PathOf("recorder.log");
    ProgramWindows windows_;
};

struct StartCase {
    std::string commandLine;             // $R stands for the recorder
    std::vector<std::string> arguments;  // after argv[0]
};

// Replaces each $R in the text. The search starts again from the beginning after a replacement, so
// the recorder's own path must not contain $R, or the loop would not end.
std::string WithRecorder(std::string text, const std::string& recorder) {
    for (std::size_t at = text.find("$R"); at != std::string::npos; at = text.find("$R")) {
        text.replace(at, 2, recorder);
    }
    return text;
}

TEST_F(LaunchEntryTest, StartsTheProgramWordWithEveryFurtherWordInTheWorkDir) {
    ScriptAnswersWithSpares();
    const std::string work = scratch_.MakeDirectory("work dir");
    // A link to the recorder in a directory with a blank in its name, so that a quoted program
    // word can be tested with a program that really starts.
    const std::string spaced = scratch_.MakeDirectory("My Tools") + "/recorder";
    ASSERT_EQ(symlink(RecorderProgram().c_str(), spaced.c_str()), 0);
    const std::vector<StartCase> cases = {
        {"$R", {}},
        {"$R /home/ann/note.txt", {"/home/ann/note.txt"}},
        {"$R a b c", {"a", "b", "c"}},
        {"$R \"a b\" c", {"a b", "c"}},
        {"$R a  b", {"a", "b"}},
        {"$R  b", {}},          // two blanks: no parameter word
        {"$R a\tb", {"a\tb"}},  // a tab is no separator
        {"\"" + spaced + "\" \"/home/ann/My Notes.txt\" -v", {"/home/ann/My Notes.txt", "-v"}},
        {"$R \"a; touch ran\" `touch ran` $(touch ran)",
         {"a; touch ran", "`touch", "ran`", "$(touch", "ran)"}},
        {"$R \"lone", {"\"lone"}},
    };
    for (const StartCase& c : cases) {
        const std::string commandLine = WithRecorder(c.commandLine, RecorderProgram());
        // The work directory is given with a slash at its end, as the entry stores it, while the
        // directory the recorder logs is expected without one.
        const RecordedLaunch launch = LaunchAndRecord(EntryWith(commandLine, work + "/"));
        // Has to stop the test here, since skipping argv[0] with begin() + 1 is not valid on an
        // empty list.
        ASSERT_FALSE(launch.arguments.empty()) << commandLine;
        EXPECT_EQ(std::vector<std::string>(launch.arguments.begin() + 1, launch.arguments.end()),
                  c.arguments)
            << commandLine;
        EXPECT_EQ(launch.directory, work) << commandLine;
    }
    // One case passes "touch ran" behind a semicolon, in backquotes and in $( ). A shell would
    // have run it in the work directory and left a file named ran there.
    EXPECT_FALSE(std::filesystem::exists(work + "/ran")) << "no shell saw a word";
    EXPECT_TRUE(MessageBoxesShown().empty());
}

// Reads the whole file as it is. A file that cannot be opened gives an empty text, not an error.
std::string TextOf(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(LaunchEntryTest, TheCommandIsToldWhatItIsLaunchedForAndTheRecordKeepsIt) {
    ScriptAnswersWithSpares();
    // The file is written aside and then moved, so that the test never reads half of it.
    const std::string printer =
        scratch_.WriteFile("print-environment",
                           "#!/bin/sh\nenv | grep -E '^ONDREL_(FILE|STAMP|PREVIOUS_STAMP|REASON)=' "
                           "| sort > \"$1.part\" && mv \"$1.part\" \"$1\"\n",
                           0755);
    struct ContextCase {
        LaunchContext context;
        std::string environment;
    };
    // The blank and the angle brackets in the name have to reach the environment and the record
    // unchanged.
    const std::string watched = scratch_.WriteFile("my notes/<b>.txt", "x");
    // The printer sorts its lines, so the expected text has FILE, PREVIOUS_STAMP, REASON and STAMP
    // in that order whatever order they were set in. An empty previous stamp is still expected as
    // a variable, set to nothing. The policy note is not among the printed variables and is
    // checked in the record alone.
    const std::vector<ContextCase> cases = {
        {{watched, "2026-12-31 06:40:02", "2026-12-31 06:39:58", LaunchReason::kChanged, ""},
         "ONDREL_FILE=" + watched +
             "\nONDREL_PREVIOUS_STAMP=2026-12-31 06:39:58\nONDREL_REASON=changed\n"
             "ONDREL_STAMP=2026-12-31 06:40:02\n"},
        {{watched, "2026-12-31 06:40:02", "", LaunchReason::kAppeared, ""},
         "ONDREL_FILE=" + watched +
             "\nONDREL_PREVIOUS_STAMP=\nONDREL_REASON=appeared\nONDREL_STAMP=2026-12-31 "
             "06:40:02\n"},
        {{watched, "s", "p", LaunchReason::kStartUp, ""},
         "ONDREL_FILE=" + watched +
             "\nONDREL_PREVIOUS_STAMP=p\nONDREL_REASON=startup\nONDREL_STAMP=s\n"},
        {{watched, "s", "s", LaunchReason::kTest, ""},
         "ONDREL_FILE=" + watched +
             "\nONDREL_PREVIOUS_STAMP=s\nONDREL_REASON=test\nONDREL_STAMP=s\n"},
        {{watched, "t", "s", LaunchReason::kQueued, "queued"},
         "ONDREL_FILE=" + watched +
             "\nONDREL_PREVIOUS_STAMP=s\nONDREL_REASON=queued\nONDREL_STAMP=t\n"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ContextCase& c = cases[i];
        // Each case prints to a file of its own, so that the wait below cannot be satisfied by the
        // output of an earlier case.
        const std::string printed = scratch_.PathOf("environment-" + std::to_string(i));
        // The entry itself watches watched.txt while the context names another file. The
        // environment and the record must follow the context.
        LaunchEntryFor(MainWindow, EntryWith(printer + " " + printed), c.context);
        EXPECT_TRUE(PollUntil([&] { return access(printed.c_str(), F_OK) == 0; },
                              std::chrono::seconds(10), std::chrono::milliseconds(10),
                              [&] { return "no " + printed; }));
        EXPECT_EQ(TextOf(printed), c.environment) << LaunchReasonText(c.context.reason);

        // The record is looked up by the watched path, which is the same in all cases, so this has
        // to be the newest launch and not one left by the case before.
        const ProgramLaunch* record = LastLaunchOf(watched);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->stamp, c.context.stamp);
        EXPECT_EQ(record->previousStamp, c.context.previousStamp);
        EXPECT_EQ(record->reason, c.context.reason);
        EXPECT_EQ(record->policyNote, c.context.policyNote);
    }
    EXPECT_TRUE(MessageBoxesShown().empty());
}

// The command line is just the document. The request keeps the document as its file and has no
// parameters; the application found for it is the recorder, which gets the document as its last
// argument.
TEST_F(LaunchEntryTest, DocumentOpensWithItsApplication) {
    ScriptAnswersWithSpares();
    const std::string note = scratch_.WriteFile("docs/note.txt", "a note\n");
    const RecordedLaunch launch = LaunchAndRecord(EntryWith(note, scratch_.PathOf("docs/")));
    EXPECT_EQ(launch.arguments.back(), note);
    EXPECT_EQ(LastLaunchRequest().file, note);
    EXPECT_EQ(LastLaunchRequest().parameters, "");
}

TEST_F(LaunchEntryTest, ShowStateComesFromRunModeAndBackground) {
    ScriptAnswersWithSpares();
    struct ShowCase {
        std::int16_t runMode;
        std::int16_t background;
        int showState;
    };
    // Background turns the normal and minimised states into their variants that do not activate
    // the window, but leaves maximised as it is: {2, 1} still gives SW_SHOWMAXIMIZED. Run modes
    // outside 0 to 2 count as 0, so 7 shows normally and -1 with background set shows without
    // activation.
    const std::vector<ShowCase> cases = {
        {0, 0, SW_SHOWNORMAL},     {1, 0, SW_SHOWMINIMIZED},   {2, 0, SW_SHOWMAXIMIZED},
        {0, 1, SW_SHOWNOACTIVATE}, {1, 1, SW_SHOWMINNOACTIVE}, {2, 1, SW_SHOWMAXIMIZED},
        {7, 0, SW_SHOWNORMAL},     {-1, 1, SW_SHOWNOACTIVATE},
    };
    for (const ShowCase& c : cases) {
        WatchEntry entry = EntryWith(RecorderProgram());
        // Set after EntryWith, because InitEntry puts both fields back to 0.
        entry.runMode = c.runMode;
        entry.background = c.background;
        LaunchAndRecord(entry);
        EXPECT_EQ(LastLaunchRequest().showState, c.showState)
            << "run mode " << c.runMode << ", background " << c.background;
    }
}

struct FailureCase {
    std::string commandLine;  // $D stands for the scratch directory
    std::string text;
};

TEST_F(LaunchEntryTest, FailureIsReportedInTheErrorBox) {
    // The file may be executed but has no #! line and is no binary, so the system finds it and
    // still cannot run it. That separates this failure from a missing file.
    scratch_.WriteFile("no-interpreter", "echo hi\n", 0755);
    const std::vector<FailureCase> cases = {
        {"$D/missing-program a", "File not found"},
        {"$D/no-such-dir/program", "Path was not found"},
        {" $D/a", "File not found"},  // a leading blank: an empty program word
        {"$D/no-interpreter", "Invalid executable, corrupt executable or non-Windows executable"},
    };
    ScriptAnswersWithSpares();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string commandLine = cases[i].commandLine;
        // Replaces one $D, which is all that each case holds. The blank in front of it in the
        // third case stays, and so does the empty program word it makes.
        commandLine.replace(commandLine.find("$D"), 2, scratch_.Path());
        LaunchEntry(MainWindow, EntryWith(commandLine));
        // The boxes add up over the loop: after the case with index 2 there must be three. Exactly
        // one new box per failure also makes back() the box of this case.
        ASSERT_EQ(MessageBoxesShown().size(), i + 1)
            << commandLine << "\n"
            << ::testing::PrintToString(MessageBoxesShown());
        const MessageBoxShown& box = MessageBoxesShown().back();
        EXPECT_EQ(box.owner, MainWindow);
        EXPECT_EQ(box.text, cases[i].text) << commandLine;
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.flags, MB_OK | MB_ICONSTOP);
    }
}

TEST_F(LaunchEntryTest, ARefusedProgramIsReportedAndRecordedAsNotStartedAndStartsNothing) {
    ScriptAnswersWithSpares();
    // If the script ran, it would create a file beside itself with .ran added to its name, which
    // the last check looks for.
    const std::string program =
        scratch_.WriteFile("anyone-writes", "#!/bin/sh\ntouch \"$0.ran\"\n", 0755);
    // Sets the write permission for everyone that the refusal names. Unlike the mode given when a
    // file is created, chmod is not reduced by the umask.
    chmod(program.c_str(), 0777);
    const WatchEntry entry = EntryWith(program + " now");
    LaunchContext context;
    // The record is found through this path, so it has to be set even though the rest of the
    // context keeps its defaults.
    context.watchedPath = FieldText(entry.watchedPath);

    LaunchEntryFor(MainWindow, entry, context);

    // The test created the file, so its owner is the effective user, whose name the message must
    // show.
    const std::string reason =
        program + " belongs to " + getpwuid(geteuid())->pw_name + " and anyone may change it";
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << testing::PrintToString(MessageBoxesShown());
    const MessageBoxShown& box = MessageBoxesShown().back();
    EXPECT_EQ(box.text, "Not started: " + reason +
                            ". Only a program that nobody but you or root could have changed is "
                            "run.");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.flags, MB_OK | MB_ICONSTOP);
    // A refused start still leaves a record, with the same reason as the box and 0 in place of a
    // process id.
    const ProgramLaunch* record = LastLaunchOf(context.watchedPath);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->outcome, LaunchOutcome::NotStarted);
    EXPECT_EQ(LaunchStartText(*record), "not started: " + reason);
    EXPECT_EQ(record->processId, 0);
    EXPECT_NE(access((program + ".ran").c_str(), F_OK), 0) << "the refused program ran";
}

TEST_F(LaunchEntryTest, WarningOnReportsAMissingAssociationAndStartsNothing) {
    AssociationWarningOn = 1;
    const std::string document =
        scratch_.WriteFile(std::string("data") + kUnassociatedExtension, "data\n");
    const std::string commandLine = document + " -v";
    // Starts as true, so that the check at the end also fails if the box never opened and the
    // action below never ran.
    bool busyWhileOpen = true;
    // The action runs while the box is open and notes whether the wait cursor or a mouse capture
    // is still active, either of which would get in the user's way there.
    ScriptAnswersWithSpares(
        {{IDOK, [&] { busyWhileOpen = WaitCursorShowing() || CaptureHolder(); }}});

    LaunchEntry(MainWindow, EntryWith(commandLine));

    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    const MessageBoxShown& box = MessageBoxesShown()[0];
    EXPECT_EQ(box.owner, MainWindow);
    // The message quotes the whole command line with its -v, not just the document that lacks an
    // association.
    EXPECT_EQ(box.text, "No application is associated with " + commandLine +
                            ", create an association by using File Manager.");
    EXPECT_EQ(box.caption, "Application Execution Error");
    EXPECT_EQ(box.flags, MB_OK | MB_TASKMODAL | MB_ICONEXCLAMATION);
    EXPECT_FALSE(busyWhileOpen);
    // With the warning on, the check comes before the start, so no request at all may have been
    // made.
    EXPECT_EQ(LastLaunchRequest().count, 0u) << "nothing may be started";
}

TEST_F(LaunchEntryTest, WarningOffTriesTheStartAndReportsTheCommandLine) {
    const std::string document =
        scratch_.WriteFile(std::string("data") + kUnassociatedExtension, "data\n");
    const std::string commandLine = document + " -v";
    ScriptAnswersWithSpares();

    LaunchEntry(MainWindow, EntryWith(commandLine));

    // With the warning off, the start is tried once and fails. The request holds the document
    // without -v, while the error text quotes the full command line.
    EXPECT_EQ(LastLaunchRequest().count, 1u);
    EXPECT_EQ(LastLaunchRequest().file, document);
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(MessageBoxesShown()[0].text,
              commandLine +
                  " is not an executable file and no application is associated with this file "
                  "type, create an association by using File Manager.");
    EXPECT_EQ(MessageBoxesShown()[0].caption, "Error");
}

TEST_F(LaunchEntryTest, WarningOnLetsAssociatedDocumentsAndProgramsStart) {
    ScriptAnswersWithSpares();
    AssociationWarningOn = 1;
    LaunchAndRecord(EntryWith(RecorderProgram() + " p"));
    LaunchAndRecord(EntryWith(scratch_.WriteFile("n.txt", "text\n")));
    // The check looks at the program word alone, however many words follow.
    const RecordedLaunch launch =
        LaunchAndRecord(EntryWith(RecorderProgram() + " p" + kUnassociatedExtension + " q"));
    // The three are argv[0], the parameter word that ends in the unassociated extension, and q.
    // That extension on a parameter must not raise the warning.
    EXPECT_EQ(launch.arguments.size(), 3u);
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(LaunchEntryTest, CursorAndCaptureAreBackAfterSuccessAndFailure) {
    // Back before the failure is shown, not only once its box is closed.
    bool busyWhileOpen = true;
    ScriptAnswersWithSpares(
        {{IDOK, [&] { busyWhileOpen = WaitCursorShowing() || CaptureHolder(); }}});
    // Both must be clear beforehand, or the checks after each launch would say nothing about what
    // the launch itself put back.
    ASSERT_EQ(CaptureHolder(), nullptr);
    ASSERT_FALSE(WaitCursorShowing());

    LaunchAndRecord(EntryWith(RecorderProgram()));
    EXPECT_EQ(CaptureHolder(), nullptr);
    EXPECT_FALSE(WaitCursorShowing());

    // The failing start takes another way out than the successful one above, and the cursor and
    // the capture must be released there too, before the box opens.
    LaunchEntry(MainWindow, EntryWith(scratch_.PathOf("missing-program")));
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_FALSE(busyWhileOpen);
    EXPECT_EQ(CaptureHolder(), nullptr);
    EXPECT_FALSE(WaitCursorShowing());
}

}  // namespace
