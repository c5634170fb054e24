// SPDX-License-Identifier: GPL-3.0-or-later
// Results of the profile calls in the corner cases where programs written for them rely on what
// the calls have always given.

#include <filesystem>
#include <string>

#include "tests/support/profile_fixture.h"

namespace {

// Pins down what the profile calls return at their edges: trimmed defaults, numbers without a file
// name, removed sections and empty file names. The fixture supplies the directory and the helpers
// that write and read the file. Written changes are seen by reads at once, but the file itself is
// compared only after Flush.
TEST_F(ProfileTest, ADefaultIsGivenWithoutItsTrailingSpaces) {
    WriteFile("[s]\nk=v\n");
    struct Case {
        const char* defaultText;
        std::string expected;
    };
    // Only spaces at the end go: "tab\t  " loses two spaces and keeps its tab, and three spaces
    // alone become an empty string of length 0.
    const Case cases[] = {
        {"one two  ", "one two"}, {"  lead", "  lead"}, {"tab\t", "tab\t"},
        {"tab\t  ", "tab\t"},     {"   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultText);
        char buffer[64];
        const int length =
            GetPrivateProfileString("s", "x", c.defaultText, buffer, sizeof buffer, "ondrel.ini");
        EXPECT_EQ(length, static_cast<int>(c.expected.size()));
        EXPECT_EQ(std::string(buffer), c.expected);
    }
    char buffer[64];
    EXPECT_EQ(GetPrivateProfileString("s", "x", "one two  ", buffer, sizeof buffer, nullptr), 7);
    EXPECT_EQ(std::string(buffer), "one two");
}

TEST_F(ProfileTest, ANumberFromNoFileIsZero) {
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 70, nullptr), 0u);
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 70, ""), 0u);
    // This file does not exist either, but it has a name, and that is enough for the default of 70
    // to be given.
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 70, "ondrel.ini"), 70u);
}

TEST_F(ProfileTest, RemovingASectionKeepsTheCommentsInside) {
    WriteFile("[A]\n;note\nk=v\n  ; more\n\njunk\n[B]\nx=1\n");
    ASSERT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, "ondrel.ini"));
    EXPECT_EQ(Read("A", "k"), "<missing>");
    ASSERT_TRUE(Flush());
    // The header, the key, the blank line and the junk line go; both comments stay, indented or
    // not, and now stand before [B].
    EXPECT_EQ(ReadFile(), ";note\n  ; more\n[B]\nx=1\n");
    EXPECT_EQ(Read("B", "x"), "1");
}

TEST_F(ProfileTest, AnEmptyFileNameIsRefusedAndCreatesNothing) {
    // The directory is made first because is_empty throws on a path that does not exist.
    std::filesystem::create_directories(directory_);
    EXPECT_FALSE(WritePrivateProfileString("App", "key", "string", ""));
    EXPECT_FALSE(WritePrivateProfileString("App", nullptr, nullptr, ""));
    EXPECT_FALSE(WritePrivateProfileString(nullptr, nullptr, nullptr, ""));
    EXPECT_EQ(Read("App", "key", ""), "<missing>");
    EXPECT_TRUE(Flush());
    EXPECT_TRUE(std::filesystem::is_empty(directory_));
}

}  // namespace
