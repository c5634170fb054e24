// SPDX-License-Identifier: GPL-3.0-or-later
// ExtractIcon: the icon of the application that FindExecutable named.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/icon.h"
#include "platform/shell/shell.h"
#include "tests/support/recorder_log.h"
#include "tests/support/shell_world.h"
#include "tests/support/test_desktop.h"

namespace {

// The source of the icon that ExtractIcon gives for file, or "null" when it gives none.
std::string IconSourceFor(const std::string& file, UINT index = 0) {
    const HICON icon = ExtractIcon(nullptr, file.c_str(), index);
    if (icon == nullptr) {
        return "null";
    }
    const std::string source = icon->source;
    DestroyIcon(icon);
    return source;
}

using ExtractIconTest = ShellWorld;

TEST_F(ExtractIconTest, DocumentsApplicationShowsItsEntrysIcon) {
    const std::string note = scratch_.WriteFile("docs/note.txt", "a note\n");
    char program[254] = "";
    ASSERT_GT(FindExecutable(note.c_str(), "", program), 32u);
    EXPECT_EQ(IconSourceFor(program), kRecorderIconName);
}

TEST_F(ExtractIconTest, SharedProgramShowsTheIconOfTheApplicationFoundLast) {
    // Two entries start the recorder, each with its own icon: the one that opened the
    // document is the one whose icon is shown.
    const std::string note = scratch_.WriteFile("docs/note.txt", "a note\n");
    const std::string view =
        scratch_.WriteFile(std::string("docs/picture") + kViewerDocumentExtension, "a view\n");
    char program[254] = "";
    ASSERT_GT(FindExecutable(view.c_str(), "", program), 32u);
    EXPECT_EQ(IconSourceFor(program), kViewerIconName);
    ASSERT_GT(FindExecutable(note.c_str(), "", program), 32u);
    EXPECT_EQ(IconSourceFor(program), kRecorderIconName);
    ASSERT_GT(FindExecutable(view.c_str(), "", program), 32u);
    EXPECT_EQ(IconSourceFor(program), kViewerIconName);
}

TEST_F(ExtractIconTest, ProgramIsMatchedToAnEntryThatStartsIt) {
    // No association lookup first: an entry is found by the program it starts.
    const std::string source = IconSourceFor(RecorderProgram());
    EXPECT_TRUE(source == kRecorderIconName || source == kViewerIconName) << source;
}

TEST_F(ExtractIconTest, ProgramWithoutEntryShowsTheGenericProgramIcon) {
    EXPECT_EQ(IconSourceFor(WriteScript("bin/tool")), "application-x-executable");
}

TEST_F(ExtractIconTest, NoIconWhereThereIsNoProgram) {
    struct NoIconCase {
        std::string what;
        std::string file;
        UINT index;
    };
    const std::vector<NoIconCase> cases = {
        {"missing file", scratch_.PathOf("bin/missing"), 0},
        {"document", scratch_.WriteFile("docs/note.txt", "a note\n"), 0},
        {"directory", scratch_.Path(), 0},
        {"empty name", "", 0},
        {"a program has no second icon", RecorderProgram(), 1},
    };
    for (const NoIconCase& test : cases) {
        EXPECT_EQ(IconSourceFor(test.file, test.index), "null") << test.what;
    }
}

}  // namespace
