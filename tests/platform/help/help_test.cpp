// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/help/help_book.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "tests/support/test_files.h"

namespace {

// Parses a small help book, looks keys up in it, and then drives WinHelp on the same text written
// to a file, reading the outcome from CurrentHelpView. The book has three h2 topics, numbered 0 to
// 2 in file order, and their keywords overlap on purpose: "Ed" begins keywords of both topic 1 and
// topic 2. The parser tests work on the text alone, while the WinHelp tests go through the
// window's state, where each request replaces the page shown by the one before.
const char* const kTestHelp = R"(<html><head><title>Test Help</title></head>
<body>
<h1>Contents</h1>
<p><a href="#adding">Adding files</a>, <a href="#settings">Entry settings</a></p>
<h2 id="adding">Adding files</h2>
<meta name="keywords" content="Add File; Dropping files">
<p>Choose Add File.</p>
<h2 id="settings">The <i>entry</i> settings</h2>
<meta name="keywords" content="Edit File Settings; Working directory; Ed &amp; Co">
<p>Each entry has a command line.</p>
<h2 id="extra">Editing more</h2>
<meta name="keywords" content="Editing">
</body></html>
)";

TEST(HelpBook, ContentsTopicsAndKeywords) {
    const HelpBook book = ParseHelpBook(kTestHelp);
    EXPECT_EQ(book.title, "Test Help");
    EXPECT_NE(book.contents.find("href=\"#adding\""), std::string::npos);
    // The contents end where the first h2 begins; the links to the topics stay in them.
    EXPECT_EQ(book.contents.find("<h2"), std::string::npos);
    ASSERT_EQ(book.topics.size(), 3u);
    EXPECT_EQ(book.topics[0].id, "adding");
    EXPECT_EQ(book.topics[0].title, "Adding files");
    EXPECT_EQ(book.topics[0].keywords, (std::vector<std::string>{"Add File", "Dropping files"}));
    // The heading's inner tags are dropped and their text kept, so the i element leaves just its
    // word.
    EXPECT_EQ(book.topics[1].title, "The entry settings");
    // Keywords are split at semicolons and trimmed, but the semicolon that closes the &amp; entity
    // is no separator: "Ed &amp; Co" stays one keyword and is decoded.
    EXPECT_EQ(book.topics[1].keywords,
              (std::vector<std::string>{"Edit File Settings", "Working directory", "Ed & Co"}));
    EXPECT_NE(book.topics[1].html.find("command line"), std::string::npos);
    // A topic's html stops before the next h2, so topic 1 must not hold the heading of topic 2.
    EXPECT_EQ(book.topics[1].html.find("Editing more"), std::string::npos);
}

TEST(HelpBook, PartialKeyFindsTheFirstTopicInFileOrder) {
    const HelpBook book = ParseHelpBook(kTestHelp);
    struct KeyCase {
        std::string key;
        std::optional<std::size_t> topic;
    };
    // Case is ignored and the earliest topic wins: "ED" begins keywords in topics 1 and 2 and
    // gives 1, while "Editi" no longer fits "Edit File Settings" and gives 2. An empty key finds
    // nothing, although it begins every keyword.
    const std::vector<KeyCase> cases = {
        {"Edit File Settings", 1},
        {"edit file", 1},
        {"ED", 1},
        {"Editi", 2},
        {"drop", 0},
        {"", std::nullopt},
        {"Zebra", std::nullopt},
        {"File", std::nullopt},  // keywords match at their start only
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(FindTopicByPartialKey(book, c.key), c.topic) << "key: [" << c.key << "]";
    }
}

TEST(HelpBook, TextWithoutTopicsIsAllContents) {
    const HelpBook book = ParseHelpBook("<p>Only this.</p>");
    EXPECT_EQ(book.contents, "<p>Only this.</p>");
    EXPECT_TRUE(book.topics.empty());
}

TEST(HelpBook, BareNamesAreLookedForBesideTheProgramThenInTheDataDirectory) {
    EXPECT_EQ(HelpFileCandidates("ondrel.hlp", "/opt/bin", "/usr/share/ondrel"),
              (std::vector<std::string>{"/opt/bin/ondrel.hlp", "/usr/share/ondrel/ondrel.hlp"}));
    // A name with a directory in it is taken as it stands, and neither search directory is tried.
    EXPECT_EQ(HelpFileCandidates("/tmp/x/ondrel.hlp", "/opt/bin", "/usr/share/ondrel"),
              (std::vector<std::string>{"/tmp/x/ondrel.hlp"}));
}

class WinHelpTest : public testing::Test {
  protected:
    void SetUp() override { helpFile = files.WriteFile("ondrel.hlp", kTestHelp); }

    BOOL Ask(UINT command, const char* key) {
        // The key travels as a pointer inside WinHelp's integer argument; a null key becomes 0,
        // for the commands that take none.
        return WinHelp(nullptr, helpFile.c_str(), command, reinterpret_cast<std::uintptr_t>(key));
    }

    TemporaryDirectory files{"ondrel-help"};
    std::string helpFile;
};

TEST_F(WinHelpTest, EachCommandShowsItsPage) {
    ASSERT_TRUE(Ask(HELP_CONTENTS, nullptr));
    EXPECT_EQ(CurrentHelpView().page, HelpPage::Contents);
    EXPECT_EQ(CurrentHelpView().path, helpFile);
    EXPECT_TRUE(CurrentHelpView().visible);

    ASSERT_TRUE(Ask(HELP_PARTIALKEY, "edit file settings"));
    EXPECT_EQ(CurrentHelpView().page, HelpPage::Topic);
    EXPECT_EQ(CurrentHelpView().topicId, "settings");

    // An empty key opens the search page instead of choosing a topic, in line with
    // FindTopicByPartialKey finding none for it.
    ASSERT_TRUE(Ask(HELP_PARTIALKEY, ""));
    EXPECT_EQ(CurrentHelpView().page, HelpPage::Search);
    EXPECT_EQ(CurrentHelpView().searchText, "");

    ASSERT_TRUE(Ask(HELP_HELPONHELP, nullptr));
    EXPECT_EQ(CurrentHelpView().page, HelpPage::HelpOnHelp);

    const std::vector<HelpRequest>& requests = HelpRequestsMade();
    // The count covers exactly the four calls above, so a request already on record when this test
    // starts would break it. It is asserted because the lines below index into the list.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[1].file, helpFile);
    EXPECT_EQ(requests[1].command, HELP_PARTIALKEY);
    EXPECT_EQ(requests[1].key, "edit file settings");
    EXPECT_EQ(requests[3].command, HELP_HELPONHELP);
}

TEST_F(WinHelpTest, AKeyWithoutTopicOpensTheSearchWithIt) {
    ASSERT_TRUE(Ask(HELP_PARTIALKEY, "Zebra"));
    EXPECT_EQ(CurrentHelpView().page, HelpPage::Search);
    EXPECT_EQ(CurrentHelpView().searchText, "Zebra");
}

TEST_F(WinHelpTest, SearchChoosesTheFirstKeywordThatBeginsWithTheTypedText) {
    ASSERT_TRUE(Ask(HELP_PARTIALKEY, ""));
    TypeHelpSearchText("zz");
    EXPECT_FALSE(ShowChosenHelpKeyword());
    // The new text replaces the old: "zzwork" would begin no keyword, while "work" begins "Working
    // directory" of the settings topic.
    TypeHelpSearchText("work");
    ASSERT_TRUE(ShowChosenHelpKeyword());
    EXPECT_EQ(CurrentHelpView().page, HelpPage::Topic);
    EXPECT_EQ(CurrentHelpView().topicId, "settings");
}

TEST_F(WinHelpTest, AMissingFileSaysWhereItWasLookedFor) {
    EXPECT_FALSE(WinHelp(nullptr, "no-such-help.hlp", HELP_CONTENTS, 0));
    const HelpView view = CurrentHelpView();
    // The call reports failure, yet the window is still shown, with a page that tells of the
    // missing file.
    EXPECT_EQ(view.page, HelpPage::Missing);
    EXPECT_EQ(view.path, "no-such-help.hlp");
    EXPECT_TRUE(view.visible);
}

}  // namespace
