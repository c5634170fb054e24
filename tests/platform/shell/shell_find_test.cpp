// SPDX-License-Identifier: GPL-3.0-or-later
// FindExecutable: which program a command line starts or is opened with.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/shell/shell.h"
#include "platform/shell/shell_codes.h"
#include "tests/support/recorder_log.h"
#include "tests/support/shell_world.h"

namespace {

// Checks which program FindExecutable names for a command line, and that ShellFileExists agrees
// with it. The fixture lays out scripts and documents below a scratch directory, and tables of
// cases run through Find, which returns both the code and the text left in the buffer. Success is
// any result above 32, so tests compare exact codes only for failures, where the buffer must also
// be empty. The last tests work at the edge of the result field, which holds 253 bytes and a
// terminating zero.
struct FindCase {
    std::string what;
    std::string file;
    std::string directory;
    std::uintptr_t code;  // kShellSucceeded: any result above 32
    std::string program;  // expected in the buffer; empty on failure
};

struct FindAnswer {
    std::uintptr_t code;
    std::string program;
};

// The buffer has the field's full size of 254 bytes and starts out empty, so any text in the
// answer was written by the call.
FindAnswer Find(const std::string& file, const std::string& directory) {
    char result[254] = "";
    const std::uintptr_t code = FindExecutable(file.c_str(), directory.c_str(), result);
    return {code, result};
}

class FindExecutableTest : public ShellWorld {
  protected:
    void SetUp() override {
        ShellWorld::SetUp();
        tool_ = WriteScript("bin/tool");
        toolWithBlanks_ = WriteScript("my dir/my tool");
        // The same file name exists twice, here on PATH and below in bin, with different full
        // paths. The path returned shows which place was searched first.
        pathTool_ = WriteScript("path-bin/ondrel-test-path-tool");
        shadowingTool_ = WriteScript("bin/ondrel-test-path-tool");
        note_ = scratch_.WriteFile("docs/note.txt", "a note\n");
        noteWithBlanks_ = scratch_.WriteFile("my dir/read me.txt", "a note\n");
        // No extension, so its type can come only from its content; the blob below has no
        // extension either but is not text, and ends up without an application.
        untypedText_ = scratch_.WriteFile("docs/README", "plain words\n");
        unassociated_ = scratch_.WriteFile("docs/data.zzz", "data\n");
        // Five bytes with a zero among them; the explicit length keeps the string from ending at
        // that zero.
        binary_ = scratch_.WriteFile("docs/blob", std::string("\x7f\x01\x02\x00\xff", 5));
    }

    std::string tool_, toolWithBlanks_, pathTool_, shadowingTool_;
    std::string note_, noteWithBlanks_, untypedText_, unassociated_, binary_;
};

TEST_F(FindExecutableTest, AnswersForEachKindOfFirstWord) {
    const std::string root = scratch_.Path();
    const std::string recorder = RecorderProgram();
    // The file column is a command line, not a path: it ends at the first blank unless quoted, so
    // the unquoted path with blanks is cut to "my" and not found. An empty directory column leaves
    // the lookup to the absolute path. For documents the expected program is the recorder, the
    // application that opens them, and not the document itself.
    const std::vector<FindCase> cases = {
        {"absolute program", tool_, "", kShellSucceeded, tool_},
        {"program taken in the directory", "tool", root + "/bin", kShellSucceeded, tool_},
        {"relative path taken in the directory", "bin/tool", root, kShellSucceeded, tool_},
        {"only the first word counts", "bin/tool -x " + note_, root, kShellSucceeded, tool_},
        {"quoted path with blanks", "\"" + toolWithBlanks_ + "\" -v", "", kShellSucceeded,
         toolWithBlanks_},
        {"unquoted blank ends the word", toolWithBlanks_, "", kShellFileNotFound, ""},
        {"bare name on PATH", "ondrel-test-path-tool", root + "/docs", kShellSucceeded, pathTool_},
        {"bare name in the directory before PATH", "ondrel-test-path-tool", root + "/bin",
         kShellSucceeded, shadowingTool_},
        {"document with an application", note_, "", kShellSucceeded, recorder},
        {"relative document", "note.txt", root + "/docs", kShellSucceeded, recorder},
        {"quoted document with blanks", "\"" + noteWithBlanks_ + "\"", "", kShellSucceeded,
         recorder},
        {"text without a typed name", untypedText_, "", kShellSucceeded, recorder},
        {"type without an application", unassociated_, "", kShellNoAssociation, ""},
        {"not executable, no application", binary_, "", kShellNoAssociation, ""},
        {"directory is no program", root + "/bin", "", kShellNoAssociation, ""},
        {"missing file", root + "/docs/missing.txt", "", kShellFileNotFound, ""},
        {"missing directory on the way", root + "/gone/note.txt", "", kShellPathNotFound, ""},
        {"relative name in a missing directory", "note.txt", root + "/gone", kShellPathNotFound,
         ""},
        {"a file used as a directory", note_ + "/x", "", kShellPathNotFound, ""},
        {"bare name nowhere", "ondrel-no-such-program", root + "/docs", kShellFileNotFound, ""},
        {"empty command line", "", root, kShellFileNotFound, ""},
    };
    for (const FindCase& test : cases) {
        const FindAnswer answer = Find(test.file, test.directory);
        if (test.code == kShellSucceeded) {
            EXPECT_GT(answer.code, 32u) << test.what;
        } else {
            EXPECT_EQ(answer.code, test.code) << test.what;
        }
        EXPECT_EQ(answer.program, test.program) << test.what;
    }
}

TEST_F(FindExecutableTest, EmptyDirectoryMeansTheCurrentOne) {
    EnterDirectory("bin");
    // Both lookups pass the same empty directory, and only the move of the test process between
    // them changes where the name is found.
    EXPECT_EQ(Find("tool", "").program, tool_);
    EnterDirectory("docs");
    EXPECT_EQ(Find("note.txt", "").program, RecorderProgram());
}

TEST_F(FindExecutableTest, RefusesAProgramPathLongerThanTheField) {
    // 8 directories of 30 characters below the scratch directory: well past 253 bytes.
    std::string deep;
    // Each round adds 31 bytes, 30 letters and a slash, so eight give 248; with "tool" that is 252
    // before the scratch path is counted. Each single name stays short enough for the file system;
    // only the whole path is too long.
    for (int i = 0; i < 8; ++i) {
        deep += std::string(30, static_cast<char>('a' + i)) + "/";
    }
    const std::string program = WriteScript(deep + "tool");
    ASSERT_GT(program.size(), 253u);
    // Larger than the field and filled with 'x', so a write past the field would still land in
    // this array, and every byte that the call leaves alone can be recognised.
    char result[300];
    std::memset(result, 'x', sizeof result);
    const std::uintptr_t code = FindExecutable(program.c_str(), "", result);
    EXPECT_LT(code, 32u);
    // The refusal must not look like a missing association: the program exists, and only its path
    // does not fit.
    EXPECT_NE(code, kShellNoAssociation);
    EXPECT_STREQ(result, "");
    // The empty answer is a single zero at index 0. An 'x' right behind it shows that no cut-off
    // path was written first and then blanked.
    EXPECT_EQ(result[1], 'x') << "nothing written past the answer";
}

TEST_F(FindExecutableTest, AcceptsAProgramPathOfExactlyTheFieldSize) {
    const std::string base = scratch_.Path() + "/";
    // The name fills up whatever the scratch path leaves: with a base of 31 bytes it gets 222
    // letters, 253 in total. One more byte and the terminator would not fit in the 254-byte
    // buffer.
    const std::string name(253 - base.size(), 'p');
    ASSERT_LT(name.size(), 256u) << "file names are at most 255 bytes";
    const std::string program = WriteScript(name);
    ASSERT_EQ(program.size(), 253u);
    EXPECT_EQ(Find(program, "").program, program);
}

}  // namespace

namespace {

// ShellFileExists finds what FindExecutable and ShellExecute find, and counts regular files
// only.
TEST_F(FindExecutableTest, ShellFileExistsFindsWhatTheLauncherFinds) {
    const std::string root = scratch_.Path();
    struct ExistsCase {
        std::string what;
        std::string name;
        std::string directory;
        bool exists;
    };
    // A name with a slash is tried only from the given directory: path-bin/ondrel-test-path-tool
    // exists below the root, but from docs it is missing, while the bare name is found on PATH.
    // The directory docs exists and still gives FALSE.
    const std::vector<ExistsCase> cases = {
        {"absolute program", tool_, "", true},
        {"bare program in the directory", "tool", root + "/bin", true},
        {"relative path from the directory", "bin/tool", root, true},
        {"bare program on PATH", "ondrel-test-path-tool", root + "/docs", true},
        {"document", note_, "", true},
        {"relative document", "docs/note.txt", root, true},
        {"a directory is no file", "docs", root, false},
        {"a relative path is not looked for on PATH", "path-bin/ondrel-test-path-tool",
         root + "/docs", false},
        {"missing", "no-such-program-anywhere", root, false},
        {"empty", "", root, false},
    };
    for (const ExistsCase& c : cases) {
        EXPECT_EQ(ShellFileExists(c.name.c_str(), c.directory.c_str()), c.exists ? TRUE : FALSE)
            << c.what;
    }
}

}  // namespace
