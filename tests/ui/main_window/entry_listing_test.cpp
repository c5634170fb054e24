// SPDX-License-Identifier: GPL-3.0-or-later
// The listing's escapes: a byte that would break a tab-separated line reads as its C escape.
#include "ui/main_window/entry_listing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EntryListingTest, TabsLineBreaksAndBackslashesAreEscapedAndOtherBytesStay) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"/home/u/a.txt", "/home/u/a.txt"},
        {"/home/u/a\tb.txt", "/home/u/a\\tb.txt"},
        {"/home/u/a\nb\r.txt", "/home/u/a\\nb\\r.txt"},
        {"/home/u/a\\t.txt", "/home/u/a\\\\t.txt"},
        {"/home/u/\xe9t\xc3\xa9 b.txt", "/home/u/\xe9t\xc3\xa9 b.txt"},
        {"", ""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(EscapedListText(each.text), each.escaped) << each.text;
    }
}

}  // namespace
