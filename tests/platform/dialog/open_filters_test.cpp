// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog/open_filters.h"

namespace {

// Checks how ReadOpenFilters turns a zero-separated list of description and pattern pairs into
// filters, including null, empty and incomplete lists.
TEST(OpenFilters, PairsOfDescriptionAndPatterns) {
    const char list[] = "All Files (*.*)\0*.*\0Texts\0*.txt; *.md\0";
    const std::vector<OpenFilter> filters = ReadOpenFilters(list);
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "All Files (*.*)");
    // Linux names often have no extension: "*.*" must still list every file.
    EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*"}));
    EXPECT_EQ(filters[1].description, "Texts");
    // Patterns are split at the semicolon and lose the blank after it, while patternText keeps the
    // original spelling.
    EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.txt", "*.md"}));
    EXPECT_EQ(filters[1].patternText, "*.txt; *.md");
}

TEST(OpenFilters, NullAndMalformedLists) {
    EXPECT_TRUE(ReadOpenFilters(nullptr).empty());
    EXPECT_TRUE(ReadOpenFilters("").empty());
    // The literal's own terminator follows the written one, so the list ends where patterns were
    // due; the description is still kept.
    const char noPatterns[] = "Lonely\0";
    const std::vector<OpenFilter> filters = ReadOpenFilters(noPatterns);
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_TRUE(filters[0].patterns.empty());
}

}  // namespace
