#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog/open_selection.h"
#include "platform/text/command_words.h"

namespace {

struct SelectionCase {
    std::vector<std::string> paths;
    std::string text;
    std::size_t nameOffset;
};

TEST(OpenSelection, TextTable) {
    const std::vector<SelectionCase> cases = {
        {{}, "", 0},
        {{"/home/ann/report.txt"}, "/home/ann/report.txt", 10},
        {{"/home/ann/My Notes.txt"}, "\"/home/ann/My Notes.txt\"", 11},
        {{"/home/ann/a.txt", "/home/ann/b.txt"}, "/home/ann a.txt b.txt", 10},
        {{"/a.txt", "/b.txt"}, "/ a.txt b.txt", 2},
        {{"/home/ann/My Docs/a b.txt", "/home/ann/My Docs/c.txt"},
         "\"/home/ann/My Docs\" \"a b.txt\" c.txt",
         21},
        {{"/x/a.txt", "/x/b c.txt", "/x/d.txt"}, "/x a.txt \"b c.txt\" d.txt", 3},
    };
    for (const SelectionCase& c : cases) {
        const SelectionText selection = ComposeSelectionText(c.paths, true);
        EXPECT_EQ(selection.text, c.text);
        EXPECT_EQ(selection.nameOffset, c.nameOffset) << selection.text;
    }
}

// The program takes a multiple selection apart with the word rule: the directory is word 0,
// the names follow, whatever blanks they hold.
TEST(OpenSelection, SplitsBackWithTheWordRule) {
    const std::vector<std::string> paths = {"/srv/My Files/one two.txt", "/srv/My Files/three.txt",
                                            "/srv/My Files/f o u r"};
    const std::string text = ComposeSelectionText(paths, true).text;
    ASSERT_EQ(CountCommandWords(text), 4u);
    EXPECT_EQ(CommandWordAt(text, 0), "/srv/My Files");
    EXPECT_EQ(CommandWordAt(text, 1), "one two.txt");
    EXPECT_EQ(CommandWordAt(text, 2), "three.txt");
    EXPECT_EQ(CommandWordAt(text, 3), "f o u r");
}

TEST(OpenSelection, UnquotedWhenNotAskedFor) {
    EXPECT_EQ(ComposeSelectionText({"/home/ann/My Notes.txt"}, false).text,
              "/home/ann/My Notes.txt");
}

}  // namespace
