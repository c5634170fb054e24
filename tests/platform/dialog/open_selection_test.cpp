// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog/open_selection.h"
#include "platform/text/command_words.h"

namespace {

// Checks the text ComposeSelectionText builds from chosen paths, and that CountCommandWords and
// CommandWordAt can take it apart again. A fixed table pins the exact text and name offset, and a
// generated set of awkward names checks the round trip. Paths that cannot survive that trip must
// be reported through unfitPath instead.
struct SelectionCase {
    std::vector<std::string> paths;
    std::string text;
    // Index of the first name's first character, past any opening quote. For "/home/ann/My Docs"
    // in quotes, 19 characters and a blank put the next quote at 20 and the name at 21.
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

// Names made of the characters that matter to the word rule: every selection either splits
// back into exactly the paths chosen, or names a path that spoils it.
TEST(OpenSelection, EverySelectionSplitsBackOrNamesThePathThatCannot) {
    // A plain letter, the blank that separates words and the quote that groups them.
    const std::string alphabet = "a \"";
    std::vector<std::string> names;
    // Lengths 1 to 4 over three characters give 3 + 9 + 27 + 81 = 120 names.
    for (std::size_t length = 1; length <= 4; ++length) {
        std::vector<std::size_t> digits(length, 0);
        for (;;) {
            std::string name;
            for (std::size_t digit : digits) {
                name += alphabet[digit];
            }
            names.push_back(name);
            std::size_t at = 0;
            // Counts up like an odometer with the lowest digit first: a digit that reaches 3
            // returns to 0 and carries on to the next. After {2, 0} comes {0, 1}, which spells "a
            // ". A carry past the last digit means that this length is done.
            while (at < length && ++digits[at] == alphabet.size()) {
                digits[at++] = 0;
            }
            if (at == length) {
                break;
            }
        }
    }
    std::size_t split = 0;
    std::size_t refused = 0;
    for (const std::string& directory : {std::string("/d"), std::string("/my d")}) {
        // Taking every seventh first name keeps the run short: 18 first names by 120 second names
        // by 2 directories is 4320 pairs. Pairs of equal names are among them.
        for (std::size_t first = 0; first < names.size(); first += 7) {
            for (const std::string& second : names) {
                const std::vector<std::string> paths = {directory + "/" + names[first],
                                                        directory + "/" + second};
                const SelectionText selection = ComposeSelectionText(paths, true);
                if (!selection.unfitPath.empty()) {
                    // Either path may be the one reported; when both are unfit, the test does not
                    // demand a particular one.
                    EXPECT_TRUE(selection.unfitPath == paths[0] || selection.unfitPath == paths[1]);
                    ++refused;
                    continue;
                }
                // One directory and two names. Asserted before the words are read, so that a wrong
                // split stops here and prints its text.
                ASSERT_EQ(CountCommandWords(selection.text), 3u) << selection.text;
                EXPECT_EQ(CommandWordAt(selection.text, 0) + "/" + CommandWordAt(selection.text, 1),
                          paths[0])
                    << selection.text;
                EXPECT_EQ(CommandWordAt(selection.text, 0) + "/" + CommandWordAt(selection.text, 2),
                          paths[1])
                    << selection.text;
                ++split;
            }
        }
    }
    // Without these two checks the loop would also pass if every pair were refused, or none were.
    EXPECT_GT(split, 0u);
    EXPECT_GT(refused, 0u);
}

TEST(OpenSelection, ANameStartingWithAQuoteIsUnfit) {
    // The report carries the full path, not just the name, and also finds an unfit path that is
    // not the first.
    EXPECT_EQ(ComposeSelectionText({"/d/a.txt", "/d/\"q\"x.txt"}, true).unfitPath, "/d/\"q\"x.txt");
    EXPECT_EQ(ComposeSelectionText({"/d/\"q x.txt"}, true).unfitPath, "/d/\"q x.txt");
    // A quote further inside a name does no harm; only the leading position matters here.
    EXPECT_EQ(ComposeSelectionText({"/d/say\"hi\".txt", "/d/b"}, true).unfitPath, "");
}

TEST(OpenSelection, UnquotedWhenNotAskedFor) {
    // With false the blank stays bare, so this text is a plain path and not something to split
    // into words.
    EXPECT_EQ(ComposeSelectionText({"/home/ann/My Notes.txt"}, false).text,
              "/home/ann/My Notes.txt");
}

}  // namespace
