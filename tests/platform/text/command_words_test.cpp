// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/command_words.h"

namespace {

// Fixes the rules by which a command line is split into words and by which a text is quoted to
// survive that splitting. The table goes through AllWords, which joins the count of words with the
// reading of one word by index, so both must agree. The later tests look at where a single word
// ends, and feed quoted texts back into the splitter.
struct SplitCase {
    std::string line;
    std::vector<std::string> words;
};

// A count that is too high shows up as an extra empty word, because reading past the end gives "",
// and one that is too low as a missing word.
std::vector<std::string> AllWords(const std::string& line) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < CountCommandWords(line); ++i) {
        words.push_back(CommandWordAt(line, i));
    }
    return words;
}

TEST(CommandWords, SplitTable) {
    // Each blank separates, so two in a row have an empty word between them and a trailing blank
    // adds one; a tab does not separate. A quote counts only at the start of a word and only if
    // another closes it: "lone quote" with one leading quote is split at its blank and keeps the
    // quote, while text straight after a closing quote joins the word, as in abcd.
    const std::vector<SplitCase> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a b", {"a", "b"}},
        {"a  b", {"a", "", "b"}},
        {"a b c", {"a", "b", "c"}},
        {" a", {"", "a"}},
        {"a ", {"a", ""}},
        {"a\tb", {"a\tb"}},
        {"\"/home/ann/My Notes.txt\" -v", {"/home/ann/My Notes.txt", "-v"}},
        {"/bin/ed \"my file.txt\"", {"/bin/ed", "my file.txt"}},
        {"\"My Prog\" \"a b\" c", {"My Prog", "a b", "c"}},
        {"\"\" x", {"", "x"}},
        {"\"lone quote", {"\"lone", "quote"}},
        {"a\"b c\"", {"a\"b", "c\""}},
        {"\"ab\"cd ef", {"abcd", "ef"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(AllWords(c.line), c.words) << "line: [" << c.line << "]";
    }
}

TEST(CommandWords, WordPastTheEndIsEmpty) {
    EXPECT_EQ(CommandWordAt("a b", 2), "");
    EXPECT_EQ(CommandWordAt("", 0), "");
}

TEST(CommandWords, FirstWordEndsAtItsBlank) {
    // The end is an offset into the line: the quoted word takes offsets 0 to 4, so its blank is at
    // 5. With a leading blank the first word is empty and ends at 0.
    EXPECT_EQ(ReadCommandWord("\"a b\" c", 0).end, 5u);
    EXPECT_EQ(ReadCommandWord("abc", 0).end, 3u);
    EXPECT_EQ(ReadCommandWord(" abc", 0).end, 0u);
}

TEST(CommandWords, QuoteOnlyWhenBlank) {
    EXPECT_EQ(QuoteCommandWord("/home/ann/report.txt"), "/home/ann/report.txt");
    EXPECT_EQ(QuoteCommandWord("/home/ann/My Notes.txt"), "\"/home/ann/My Notes.txt\"");
    const std::string quoted = QuoteCommandWord("/x/a b");
    EXPECT_EQ(CommandWordAt(quoted, 0), "/x/a b");
    EXPECT_EQ(CountCommandWords(quoted), 1u);
}

TEST(CommandWords, ReadsBackAsOneWordWhateverFollows) {
    struct Case {
        const char* text;
        bool readsBack;
    };
    // A quote inside a word is harmless until the text also has a blank: then the added outer
    // quotes would be closed early by the inner one. A lone leading quote fails because a later
    // word may bring the quote that closes it.
    const Case cases[] = {
        {"/home/ann/report.txt", true}, {"/home/ann/My Notes.txt", true},
        {"say\"hi\".txt", true},        {"My Notes\"", true},
        {"\"q\"x.txt", false},          {"\"abc", false},
        {"\"q x.txt", false},           {"say \"hi\".txt", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadsBackAsOneWord(c.text), c.readsBack) << c.text;
    }
}

}  // namespace
