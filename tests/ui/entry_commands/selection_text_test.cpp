// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/entry_commands/selection_text.h"

namespace {

struct SelectionCase {
    std::string selection;           // as the Open dialog gives it
    std::vector<std::string> paths;  // the paths Add File makes of it; none for one full path
};

TEST(SelectionText, NamesAndPathsTable) {
    const std::vector<SelectionCase> cases = {
        {"", {}},
        {"/home/ann/a.txt", {}},
        // One chosen path is one word, blanks and all.
        {"\"/home/ann/My Notes.txt\"", {}},
        {"/docs a.txt b.txt c.txt", {"/docs/a.txt", "/docs/b.txt", "/docs/c.txt"}},
        // The root directory is joined like any other: "//a.txt" names /a.txt.
        {"/ a.txt b.txt", {"//a.txt", "//b.txt"}},
        {"\"/home/ann/My Docs\" \"my notes.txt\" b.txt",
         {"/home/ann/My Docs/my notes.txt", "/home/ann/My Docs/b.txt"}},
        // Two blanks in a row enclose an empty name.
        {"/docs a.txt  b.txt", {"/docs/a.txt", "/docs/", "/docs/b.txt"}},
    };
    for (const SelectionCase& test : cases) {
        SCOPED_TRACE(test.selection);
        const int names = CountSelectedNames(test.selection.c_str());
        ASSERT_EQ(names, static_cast<int>(test.paths.size()));
        for (int k = 1; k <= names; ++k) {
            EXPECT_EQ(BuildSelectedPath(test.selection.c_str(), k), test.paths[k - 1]);
        }
    }
}

}  // namespace
