// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each form asks for, its exit code where it is answered at once, and
// names taken relative to the working directory.
#include "services/instance/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Checks how a list of words becomes a StartRequest with its action, files, headless flag and exit
// code. Most tests go through this helper, which puts the program name in front, builds a
// null-terminated argv as main would get it, and discards what is printed, so only the request is
// left to compare. The argv pointers refer to the strings in words, so that vector must not change
// once they are taken. Tests of the printed text call ReadCommandLine themselves with their own
// capture, and AbsolutePathIn is tested directly with fixed directories.
StartRequest Read(std::vector<std::string> words) {
    words.insert(words.begin(), "ondrel");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    StartRequest request = ReadCommandLine(static_cast<int>(words.size()), argv.data(), "1.0");
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return request;
}

// Expected paths are built from the real working directory because relative names are resolved
// against it. If getcwd fails the result is empty, and the comparisons with relative names then
// fail.
std::string WorkingDirectory() {
    char directory[4096];
    return getcwd(directory, sizeof directory) != nullptr ? directory : "";
}

// The words leave out the program name, which Read adds.
struct AnsweredCase {
    std::vector<std::string> words;
    int exitCode;
};

TEST(CommandLineTest, FormsAnsweredAtOnceGiveTheirExitCode) {
    // Help and version end with 0, while a usage error ends with 2: an unknown option, --add
    // without a file, or --show together with a file or --headless.
    const std::vector<AnsweredCase> cases = {
        {{"--help"}, 0}, {{"-h"}, 0},    {{"--version"}, 0},       {{"--no-such-option"}, 2},
        {{"-x"}, 2},     {{"--add"}, 2}, {{"--show", "a.txt"}, 2}, {{"--show", "--headless"}, 2},
    };
    for (const AnsweredCase& answered : cases) {
        const StartRequest request = Read(answered.words);
        EXPECT_EQ(request.action, StartAction::Exit) << answered.words[0];
        EXPECT_EQ(request.exitCode, answered.exitCode) << answered.words[0];
    }
}

TEST(CommandLineTest, AnUnknownOptionSaysSoInOneLineAndPointsToTheHelp) {
    // A std::string gives writable characters through data(), which argv needs as char*; a string
    // literal would not convert.
    std::string word = "--bogus";
    char program[] = "ondrel";
    char* argv[] = {program, word.data(), nullptr};
    // Read would throw the message away, so stderr is captured here and the parser called
    // directly. The count of 2 leaves out the closing null pointer.
    testing::internal::CaptureStderr();
    ReadCommandLine(2, argv, "1.0");
    // The whole output is compared, so an extra line would fail too. The option is quoted without
    // its dashes: --bogus is reported as 'bogus'.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ondrel: Unknown option 'bogus'.\nTry 'ondrel --help' for more information.\n");
}

TEST(CommandLineTest, VersionPrintsTheProgramAndItsVersion) {
    char program[] = "ondrel";
    char option[] = "--version";
    char* argv[] = {program, option, nullptr};
    testing::internal::CaptureStdout();
    ReadCommandLine(2, argv, "1.0");
    // The version shown is the text handed in as the third argument, so the expectation follows
    // the "1.0" above.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ondrel 1.0\n");
}

TEST(CommandLineTest, WithoutArgumentsItRunsWithADisplay) {
    const StartRequest request = Read({});
    EXPECT_EQ(request.action, StartAction::Run);
    EXPECT_FALSE(request.headless);
    EXPECT_TRUE(request.files.empty());
}

TEST(CommandLineTest, FilesAreAddedWithOrWithoutTheOptionInTheirOrder) {
    const std::string here = WorkingDirectory();
    // Both forms must give the same request. The relative b.txt comes first and stays first, so
    // sorting the names or moving absolute ones to the front would fail.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"b.txt", "/abs/a.txt"},
          std::vector<std::string>{"--add", "b.txt", "/abs/a.txt"}}) {
        const StartRequest request = Read(words);
        EXPECT_EQ(request.action, StartAction::Add);
        EXPECT_EQ(request.files, (std::vector<std::string>{here + "/b.txt", "/abs/a.txt"}));
    }
}

TEST(CommandLineTest, HeadlessRunsOrAddsWithoutADisplay) {
    EXPECT_TRUE(Read({"--headless"}).headless);
    EXPECT_EQ(Read({"--headless"}).action, StartAction::Run);
    // A file turns the action from Run into Add, and the headless flag stays set beside it.
    const StartRequest adding = Read({"--headless", "/a.txt"});
    EXPECT_TRUE(adding.headless);
    EXPECT_EQ(adding.action, StartAction::Add);
}

TEST(CommandLineTest, ShowAsksForTheRunningWindow) {
    EXPECT_EQ(Read({"--show"}).action, StartAction::Show);
}

// Headless is the one option that goes with them: it is for the copy that starts when none runs.
TEST(CommandLineTest, PauseAndResumeAskTheRunningCopyAloneOrHeadless) {
    // --headless is tried once before and once after the verb, so the result must not depend on
    // the order of the words.
    const struct {
        std::vector<std::string> words;
        StartAction action;
        bool headless;
    } cases[] = {
        {{"--pause"}, StartAction::Pause, false},
        {{"--resume"}, StartAction::Resume, false},
        {{"--headless", "--pause"}, StartAction::Pause, true},
        {{"--resume", "--headless"}, StartAction::Resume, true},
    };
    for (const auto& each : cases) {
        const StartRequest request = Read(each.words);
        EXPECT_EQ(request.action, each.action) << each.words[0];
        EXPECT_EQ(request.headless, each.headless) << each.words[0];
        EXPECT_TRUE(request.files.empty());
    }
}

TEST(CommandLineTest, PauseAndResumeGoWithNoFileAndNotWithEachOther) {
    // Each pair joins words that are valid by themselves or with a file, so the exit code 2 comes
    // from the combination and not from an unknown word.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--pause", "--resume"},
          std::vector<std::string>{"--pause", "a.txt"},
          std::vector<std::string>{"--resume", "--add", "a.txt"},
          std::vector<std::string>{"--show", "--pause"}}) {
        const StartRequest request = Read(words);
        EXPECT_EQ(request.action, StartAction::Exit) << testing::PrintToString(words);
        EXPECT_EQ(request.exitCode, 2) << testing::PrintToString(words);
    }
}

TEST(CommandLineTest, AfterTwoDashesANameThatLooksLikeAnOptionIsAFile) {
    // Without the two dashes --show would give the action Show; after them it is joined to the
    // working directory like other relative names.
    const StartRequest request = Read({"--", "--show"});
    EXPECT_EQ(request.action, StartAction::Add);
    EXPECT_EQ(request.files, std::vector<std::string>{WorkingDirectory() + "/--show"});
}

TEST(CommandLineTest, AFileNameKeepsItsBytesAlsoWhenTheyAreNotUTF8) {
    // The escape ends at the dot, which is no hex digit, so the name holds the single byte E9, and
    // that byte before a dot is not valid UTF-8. The lone "-" is taken as a file name too, not as
    // an option or standard input.
    const std::string latin1 = "/files/caf\xe9.txt";
    const StartRequest request = Read({latin1, "-"});
    EXPECT_EQ(request.files, (std::vector<std::string>{latin1, WorkingDirectory() + "/-"}));
}

struct PathCase {
    std::string directory;
    std::string name;
    std::string absolute;
};

TEST(AbsolutePathInTest, RelativeNamesAreTakenInTheDirectory) {
    // Single dots and doubled slashes are dropped, but ".." stays: "../a.txt" in /home/u gives
    // /home/u/../a.txt. Removing it as text could name another file where the directory is a
    // symbolic link. In the root directory only one slash is put before the name.
    const std::vector<PathCase> cases = {
        {"/home/u", "a.txt", "/home/u/a.txt"},
        {"/home/u", "/etc/a.txt", "/etc/a.txt"},
        {"/home/u", "./a.txt", "/home/u/a.txt"},
        {"/home/u", "sub/./a.txt", "/home/u/sub/a.txt"},
        {"/home/u", "../a.txt", "/home/u/../a.txt"},
        {"/home/u", "sub//a.txt", "/home/u/sub/a.txt"},
        {"/", "a.txt", "/a.txt"},
        {"/home/u", "a b.txt", "/home/u/a b.txt"},
    };
    for (const PathCase& path : cases) {
        EXPECT_EQ(AbsolutePathIn(path.directory, path.name), path.absolute) << path.name;
    }
}

}  // namespace

TEST(CommandLineTest, TheVerbsOfTheRunningCopyTakeTheirFilesAsAbsolutePaths) {
    const std::string here = WorkingDirectory();
    // --window is listed with and without files because its files are optional, whereas --remove
    // needs at least one; the test below has it refused without.
    const struct {
        std::vector<std::string> words;
        StartAction action;
        std::vector<std::string> files;
    } cases[] = {
        {{"--window"}, StartAction::Window, {}},
        {{"--window", "a.txt", "/b.txt"}, StartAction::Window, {here + "/a.txt", "/b.txt"}},
        {{"--list"}, StartAction::List, {}},
        {{"--remove", "a.txt"}, StartAction::Remove, {here + "/a.txt"}},
        {{"--quit"}, StartAction::Quit, {}},
    };
    for (const auto& each : cases) {
        const StartRequest request = Read(each.words);
        EXPECT_EQ(request.action, each.action) << each.words[0];
        EXPECT_EQ(request.files, each.files) << each.words[0];
        EXPECT_FALSE(request.headless);
    }
}

TEST(CommandLineTest, TheVerbsGoAloneAndOnlyWindowAndRemoveTakeFiles) {
    // The refused forms cover a file given to a verb that takes none, --remove without its file,
    // --window with --headless, and two verbs together.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--list", "a.txt"}, std::vector<std::string>{"--quit", "a.txt"},
          std::vector<std::string>{"--remove"}, std::vector<std::string>{"--window", "--headless"},
          std::vector<std::string>{"--window", "--show"},
          std::vector<std::string>{"--list", "--quit"},
          std::vector<std::string>{"--remove", "--add", "a.txt"},
          std::vector<std::string>{"--pause", "--list"}}) {
        const StartRequest request = Read(words);
        EXPECT_EQ(request.action, StartAction::Exit) << testing::PrintToString(words);
        EXPECT_EQ(request.exitCode, 2) << testing::PrintToString(words);
    }
}
