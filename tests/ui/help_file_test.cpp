// SPDX-License-Identifier: GPL-3.0-or-later
// The program's help file: a topic for every command and dialog, found by the keys the
// program asks for, and no link that leads nowhere.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/help/help_book.h"

namespace {

// Parses the help source named by ONDREL_HELP_SOURCE and queries the resulting book the way the
// program does. Each test reads the book anew, so the tests share no state. A key goes through
// FindTopicByPartialKey, which gives an optional index into book.topics, and the topic at that
// index is then checked by its id or its html. A source that cannot be opened records a failure
// but still goes on to the parser, as empty text.
HelpBook ReadProgramHelp() {
    std::ifstream file(ONDREL_HELP_SOURCE);
    EXPECT_TRUE(file) << "cannot read " << ONDREL_HELP_SOURCE;
    std::ostringstream text;
    text << file.rdbuf();
    return ParseHelpBook(text.str());
}

TEST(HelpFileTest, EveryCommandAndDialogHasATopicFoundByItsName) {
    const HelpBook book = ReadProgramHelp();
    EXPECT_EQ(book.title, "Ondrel Help");
    EXPECT_FALSE(book.contents.empty());
    struct Key {
        const char* key;
        const char* topic;
    };
    // Several keys may share a topic: "Add File" and "Dropping files" both have to end at
    // "adding".
    const Key keys[] = {
        {"Edit File Settings", "settings"},  // what the entry settings dialog asks for
        {"Program Item Properties", "settings"},
        {"Add File", "adding"},
        {"Dropping files", "adding"},
        {"Test Entry", "test"},
        {"Remove File", "remove"},
        {"Remove All Files", "removeall"},
        {"Timer Settings", "timer"},
        {"Ondrel Settings", "timer"},
        {"Association Warning", "association"},
        {"Hide Icon", "hideicon"},
        {"Instant Reaction", "instant"},
        {"max_user_watches", "instant"},
        {"About", "about"},
        {"Exit", "about"},
        {"How to Use Help", "usinghelp"},
        {"Contents", "usinghelp"},
        {"Search For Help on", "usinghelp"},
    };
    for (const Key& key : keys) {
        const auto found = FindTopicByPartialKey(book, key.key);
        // The index is dereferenced on the next line, so a key without a topic ends the test here,
        // while a wrong topic is recorded and the loop goes on to the next key.
        ASSERT_TRUE(found.has_value()) << key.key;
        EXPECT_EQ(book.topics[*found].id, key.topic) << key.key;
    }
}

TEST(HelpFileTest, TheLaunchOptionsHaveATopic) {
    const HelpBook book = ReadProgramHelp();
    for (const char* key : {"Launch Options", "Busy", "Grace", "Still running"}) {
        const auto found = FindTopicByPartialKey(book, key);
        ASSERT_TRUE(found.has_value()) << key;
        EXPECT_EQ(book.topics[*found].id, "launchoptions") << key;
    }
}

TEST(HelpFileTest, TheLaunchHistoryHasATopic) {
    const HelpBook book = ReadProgramHelp();
    for (const char* key : {"Launch History", "Notifications", "launches.log", "Tooltip"}) {
        const auto found = FindTopicByPartialKey(book, key);
        ASSERT_TRUE(found.has_value()) << key;
        EXPECT_EQ(book.topics[*found].id, "history") << key;
    }
}

TEST(HelpFileTest, PauseWatchingHasATopicFoundFromTheMenuAndTheCommandLine) {
    const HelpBook book = ReadProgramHelp();
    // The menu's words and the command line's switches have to lead to the same topic.
    for (const char* key : {"Pause Watching", "Resume", "--pause", "--resume"}) {
        const auto found = FindTopicByPartialKey(book, key);
        ASSERT_TRUE(found.has_value()) << key;
        EXPECT_EQ(book.topics[*found].id, "pause") << key;
    }
}

TEST(HelpFileTest, StartAtLoginHasATopicThatNamesTheUnitForSessionsWithoutADesktop) {
    const HelpBook book = ReadProgramHelp();
    for (const char* key : {"Start at Login", "Autostart"}) {
        const auto found = FindTopicByPartialKey(book, key);
        ASSERT_TRUE(found.has_value()) << key;
        EXPECT_EQ(book.topics[*found].id, "startatlogin") << key;
        // The topic has to name the unit whichever of the two keys found it.
        EXPECT_NE(book.topics[*found].html.find("ondrel.service"), std::string::npos);
    }
}

TEST(HelpFileTest, EveryLinkLeadsToATopic) {
    const HelpBook book = ReadProgramHelp();
    // Contents and topics are joined into one string so that a single scan covers the links of
    // both. The match iterators point into this string and at the pattern, so neither may change
    // or go away during the loop.
    std::string html = book.contents;
    for (const HelpTopic& topic : book.topics) {
        html += topic.html;
    }
    // Group 1 is the part between the # and the closing quote, so a link to #timer is looked up as
    // "timer". Links that do not begin with # are not matched.
    const std::regex link("href=\"#([^\"]*)\"");
    int links = 0;
    for (auto match = std::sregex_iterator(html.begin(), html.end(), link);
         match != std::sregex_iterator(); ++match) {
        ++links;
        EXPECT_TRUE(FindTopicById(book, (*match)[1]).has_value()) << "#" << (*match)[1];
    }
    // Without a single match the loop above would check nothing and pass; this minimum fails then,
    // as long as the book has a topic.
    EXPECT_GE(links, static_cast<int>(book.topics.size())) << "the contents names every topic";
}

}  // namespace

namespace {

// Where a desktop never says that a window was minimized, the Hide Icon topic says so, and the
// keys topic names the desktop's keys.
TEST(HelpFileTest, TheTopicsTellOfWaylandMinimizingAndTheDesktopKeys) {
    const HelpBook book = ReadProgramHelp();
    const auto hideIcon = FindTopicByPartialKey(book, "Hide Icon");
    ASSERT_TRUE(hideIcon.has_value());
    // The sentence has to stand in the topic's html word for word, in one piece.
    EXPECT_NE(book.topics[*hideIcon].html.find(
                  "Some Wayland desktops do not tell programs that they were minimized."),
              std::string::npos);
    const auto keys = FindTopicByPartialKey(book, "Keys");
    ASSERT_TRUE(keys.has_value());
    for (const char* key : {"F1", "F10", "Ctrl+Q", "Escape", "Ctrl+W", "Alt+Left"}) {
        // The bold tags are part of the search, so the entry for F10 cannot pass for F1.
        EXPECT_NE(book.topics[*keys].html.find(std::string("<b>") + key + "</b>"),
                  std::string::npos)
            << key;
    }
}

}  // namespace
