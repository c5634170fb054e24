// SPDX-License-Identifier: GPL-3.0-or-later
// How launch records read, and what of an output file a record keeps.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "services/launches/launch_output.h"
#include "services/launches/launch_texts.h"
#include "tests/support/test_files.h"

namespace {

// Builds launch records by hand and compares the texts made from them, then shortens real output
// files and compares what is left; no program is started. The text tests fill in a record's fields
// and go through tables of outcomes, since the outcome decides which fields are read. The file
// tests write a known text, let ReadOutputTail or KeepOutputUnderLimit work on it, and compare the
// result byte for byte. NumberedLines gives lines of equal width so that the place of a cut can be
// worked out, and CutNote gives the line expected above the kept part.
TEST(LaunchTextsTest, OutcomesAndTimes) {
    // The texts show local time, so the zone is fixed for as long as this object lives. Elsewhere
    // the hour would differ from the table.
    ScopedTimeZone zone("UTC");
    ProgramLaunch launch;
    launch.startTime = 1'766'391'863;  // 2025-12-22 08:24:23 UTC
    launch.endTime = launch.startTime + 2;
    launch.program = "/usr/bin/make";
    struct Case {
        LaunchOutcome outcome;
        int code;
        int processId;
        const char* outcomeText;
        const char* timesText;
        const char* startText;
    };
    // The end lies two seconds after the start, hence 08:24:23 and 08:24:25. A launch that was
    // handed over has process 0, and its start text leaves out the process; one that did not start
    // has neither the word "started" nor an end time.
    const Case cases[] = {
        {LaunchOutcome::Running, 0, 4711, "running", "started 08:24:23, running",
         "Started: /usr/bin/make (process 4711)"},
        {LaunchOutcome::Exited, 3, 4711, "exited 3", "started 08:24:23, exited 3 at 08:24:25",
         "Started: /usr/bin/make (process 4711)"},
        {LaunchOutcome::Exited, 0, 4711, "exited 0", "started 08:24:23, exited 0 at 08:24:25",
         "Started: /usr/bin/make (process 4711)"},
        {LaunchOutcome::Killed, 15, 4711, "killed by signal 15",
         "started 08:24:23, killed by signal 15 at 08:24:25",
         "Started: /usr/bin/make (process 4711)"},
        {LaunchOutcome::NotStarted, 5, 0, "failed to start: permission denied (5)",
         "08:24:23, failed to start: permission denied (5)", "not started: permission denied (5)"},
        {LaunchOutcome::Handed, 0, 0, "handed to its application",
         "started 08:24:23, handed to its application", "Started: /usr/bin/make"},
    };
    for (const Case& c : cases) {
        launch.outcome = c.outcome;
        // One number from the table goes into the exit code, the signal and the failure code. The
        // outcome decides which is read: 3 gives "exited 3", 15 gives "killed by signal 15".
        launch.exitCode = launch.signal = c.code;
        launch.processId = c.processId;
        launch.failureCode = static_cast<std::uintptr_t>(c.code);
        EXPECT_EQ(LaunchOutcomeText(launch), c.outcomeText);
        EXPECT_EQ(LaunchTimesText(launch), c.timesText);
        EXPECT_EQ(LaunchStartText(launch), c.startText);
    }
    EXPECT_EQ(DateTimeText(launch.startTime), "2025-12-22 08:24:23");
}

TEST(LaunchTextsTest, ARefusedStartReadsByItsReasonEverywhere) {
    ScopedTimeZone zone("UTC");
    ProgramLaunch launch;
    launch.startTime = 1'766'391'863;  // 2025-12-22 08:24:23 UTC
    launch.watchedPath = "/tmp/shared/job";
    launch.commandLine = "/tmp/shared/job";
    launch.outcome = LaunchOutcome::NotStarted;
    launch.failureCode = 4;
    // With a refusal set, its words take the place of the failure code's: the code is 4, yet no
    // text below ends in "(4)".
    launch.refusal =
        "/tmp/shared/job belongs to nobody, not to you or root, and is its own "
        "command line";
    EXPECT_EQ(LaunchFailureReason(launch), launch.refusal);
    EXPECT_EQ(LaunchStartText(launch), "not started: " + launch.refusal);
    EXPECT_EQ(LaunchOutcomeText(launch), "failed to start: " + launch.refusal);
    EXPECT_EQ(LaunchTimesText(launch), "08:24:23, failed to start: " + launch.refusal);
    // The path stands here twice because it is both the watched file and the command line.
    EXPECT_EQ(StartLineText(launch),
              "failed to start: /tmp/shared/job: /tmp/shared/job: " + launch.refusal);
}

TEST(LaunchTextsTest, TheLinesOfAStartAndAnEndNameTheFileAndTheCommandLine) {
    ProgramLaunch launch;
    launch.watchedPath = "/home/ann/report.txt";
    launch.commandLine = "make -C doc all";
    launch.processId = 4711;
    struct Case {
        LaunchOutcome outcome;
        int code;
        const char* startLine;
        const char* endLine;
    };
    // Exited and killed launches have the same start line as a running one, because that line
    // tells of the start and not of what came after. An empty end line marks an outcome for which
    // no end line is compared.
    const Case cases[] = {
        {LaunchOutcome::Running, 0, "started: /home/ann/report.txt: make -C doc all (process 4711)",
         ""},
        {LaunchOutcome::Exited, 3, "started: /home/ann/report.txt: make -C doc all (process 4711)",
         "exited 3: /home/ann/report.txt: make -C doc all (process 4711)"},
        {LaunchOutcome::Killed, 9, "started: /home/ann/report.txt: make -C doc all (process 4711)",
         "killed by signal 9: /home/ann/report.txt: make -C doc all (process 4711)"},
        {LaunchOutcome::NotStarted, 2,
         "failed to start: /home/ann/report.txt: make -C doc all: the file is not there (2)", ""},
        {LaunchOutcome::Handed, 0,
         "handed to its application: /home/ann/report.txt: make -C doc all", ""},
    };
    for (const Case& c : cases) {
        launch.outcome = c.outcome;
        launch.exitCode = launch.signal = c.code;
        launch.failureCode = static_cast<std::uintptr_t>(c.code);
        EXPECT_EQ(StartLineText(launch), c.startLine);
        if (c.endLine[0] != '\0') {
            EXPECT_EQ(EndLineText(launch), c.endLine);
        }
    }
}

TEST(LaunchTextsTest, TheLastLineThatSaysSomething) {
    const struct {
        const char* tail;
        const char* line;
    } cases[] = {
        {"", ""},     {"one\n", "one"}, {"one\ntwo", "two"}, {"error: no\n\n  \n", "error: no"},
        {"\n\n", ""},
    };
    for (const auto& c : cases) {
        ProgramLaunch launch;
        launch.outputTail = c.tail;
        EXPECT_EQ(LastOutputLine(launch), c.line) << c.tail;
    }
}

TEST(LaunchTextsTest, TheTailOfAnOutputFile) {
    TemporaryDirectory directory("ondrel-tail");
    // Both limits apply together: at most so many bytes from the end, and of those at most so many
    // lines. "alpha\nbeta\n" has 11 bytes; its last 8 are "ha\nbeta\n", from which the partial
    // "ha" is dropped, and its last 3 are "ta\n", which hold no whole line.
    const struct {
        const char* text;
        std::size_t bytes;
        std::size_t lines;
        const char* tail;
    } cases[] = {
        {"", 100, 5, ""},
        {"a\nb\nc\n", 100, 5, "a\nb\nc\n"},
        {"a\nb\nc\n", 100, 2, "b\nc\n"},
        {"a\nb\nc", 100, 2, "b\nc"},
        // Cut inside a line: the partial line is left out.
        {"alpha\nbeta\n", 8, 5, "beta\n"},
        {"alpha\nbeta\n", 3, 5, ""},
    };
    for (const auto& c : cases) {
        const std::string path = directory.WriteFile("out", c.text);
        EXPECT_EQ(ReadOutputTail(path, c.bytes, c.lines), c.tail) << c.text;
    }
    // A file that is not there reads as an empty output and not as an error.
    EXPECT_EQ(ReadOutputTail(directory.PathOf("missing"), 100, 5), "");
}

// count lines of width bytes each, the last byte a line end: "00000000001\n" for 12.
std::string NumberedLines(std::size_t first, std::size_t count, int width) {
    std::string text;
    // Has room for a line of 31 bytes and the closing zero; the widths used below are 12 and 13.
    char line[32];
    for (std::size_t number = first; number < first + count; ++number) {
        std::snprintf(line, sizeof line, "%0*zu\n", width - 1, number);
        text += line;
    }
    return text;
}

// Reads the whole file unchanged, line ends included, as the results are compared byte for byte.
std::string TextOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Repeats the expected wording in full, line end included, so a change to the note has to be made
// here as well.
std::string CutNote(std::size_t bytes) {
    return "[" + std::to_string(bytes) + " earlier bytes of output were not kept]\n";
}

TEST(LaunchTextsTest, ACutOutputKeepsWholeLinesUnderANoteOfWhatWasNotKept) {
    TemporaryDirectory directory("ondrel-cut");
    // The last 65472 bytes (64 KiB less room for the note) may be kept.
    const std::size_t room = kOutputKeptBytes - 64;
    // The expected file is worked out from notKept alone: a note with that number, then the text
    // from that byte on.
    struct CutCase {
        std::string what;
        std::string text;
        std::size_t notKept;  // the kept part is the text from there
    };
    const std::string twelve = NumberedLines(1, 131072, 12);  // room is 5456 such lines
    // 121000 lines of 13 bytes are 1573000 bytes, and the kept part would start at byte 1507528,
    // nine bytes into a line. The remaining four are left out too, so the text goes on from byte
    // 1507532.
    const std::string thirteen = NumberedLines(1, 121000, 13);
    const std::vector<CutCase> cases = {
        {"a line starts right where the kept part starts", twelve, twelve.size() - room},
        {"a line begun before the kept part is left out", thirteen,
         (thirteen.size() - room) + 13 - (thirteen.size() - room) % 13},
        {"one line longer than the kept part", std::string(2 * 1024 * 1024, 'x'), 2 * 1024 * 1024},
    };
    for (const CutCase& c : cases) {
        const std::string path = directory.WriteFile("out", c.text);
        KeepOutputUnderLimit(path);
        EXPECT_EQ(TextOf(path), CutNote(c.notKept) + c.text.substr(c.notKept)) << c.what;
        // The note is part of the limit, which is why 64 bytes are held back for it.
        EXPECT_LE(TextOf(path).size(), kOutputKeptBytes) << c.what;
    }

    // A second cut counts the bytes of the first one too, and not its note.
    const std::string path = directory.WriteFile("out", twelve);
    KeepOutputUnderLimit(path);
    const std::string more = NumberedLines(131073, 131072, 12);
    // Appended to the file already cut, as a running program would do, with numbers that go on
    // where the first text stopped.
    std::ofstream(path, std::ios::binary | std::ios::app) << more;
    KeepOutputUnderLimit(path);
    const std::string all = twelve + more;
    // The first note says 1507392 bytes and the second cut drops 1572864 more, so the new note
    // must say 3080256. The result is the same as if both texts had been cut in one go.
    EXPECT_EQ(TextOf(path), CutNote(all.size() - room) + all.substr(all.size() - room));

    // Under the limit nothing is cut.
    const std::string small = NumberedLines(1, 1000, 12);
    directory.WriteFile("small", small);
    KeepOutputUnderLimit(directory.PathOf("small"));
    EXPECT_EQ(TextOf(directory.PathOf("small")), small);
}

}  // namespace
