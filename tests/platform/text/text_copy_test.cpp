// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/text_copy.h"

namespace {

// Copies texts into buffers of chosen sizes and checks both the bytes that arrive and the returned
// length, which leaves out the terminator. A cut falls between whole UTF-8 characters, so the copy
// may be shorter than the room allows.
struct CutCase {
    std::string text;
    std::size_t size;  // buffer size, terminator included
    std::string copied;
};

TEST(TextCopy, CutsToSizeLessOneNeverInsideACharacter) {
    const std::string ae = "\xC3\xA4";            // ä, two bytes
    const std::string euro = "\xE2\x82\xAC";      // €, three bytes
    const std::string face = "\xF0\x9F\x98\x80";  // a smiling face, four bytes
    // With size 5 there is room for four bytes: ä takes two, and the three of € no longer fit, so
    // only ä is copied. What follows a character that does not fit is dropped too: € and x into
    // size 3 give "", not "x".
    const std::vector<CutCase> cases = {
        {"abc", 10, "abc"},
        {"abc", 4, "abc"},
        {"abc", 3, "ab"},
        {"abc", 1, ""},
        {"a" + ae, 3, "a"},
        {"a" + ae, 4, "a" + ae},
        {euro + "x", 3, ""},
        {euro + "x", 4, euro},
        {ae + euro, 5, ae},
        // Room that ends after each byte of a four-byte character.
        {"a" + face, 2, "a"},
        {"a" + face, 3, "a"},
        {"a" + face, 4, "a"},
        {"a" + face, 5, "a"},
        {"a" + face, 6, "a" + face},
    };
    for (const CutCase& c : cases) {
        // Filled with '#', so the terminator found below must come from the copy and not from a
        // zeroed buffer.
        std::vector<char> buffer(c.size, '#');
        const int length = CopyTextCut(c.text, buffer.data(), buffer.size());
        EXPECT_EQ(std::string(buffer.data()), c.copied) << c.text << " into " << c.size;
        EXPECT_EQ(static_cast<std::size_t>(length), c.copied.size());
    }
}

TEST(TextCopy, NoBufferWritesNothing) {
    EXPECT_EQ(CopyTextCut("abc", nullptr, 5), 0);
    char one = '#';
    // With size 0 there is no room even for the terminator, so the '#' must survive.
    EXPECT_EQ(CopyTextCut("abc", &one, 0), 0);
    EXPECT_EQ(one, '#');
}

}  // namespace
