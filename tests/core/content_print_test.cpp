// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/content_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The SHA-256 of "abc", as its standard gives it.
constexpr const char* kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// Reads a fingerprint's text into its 32 bytes and back. Bytes 0 and 31, 0xba and 0xad, are the
// first and last digit pairs of the text, so the pairs are taken from the left, high digit first.
TEST(ContentPrint, TextIsSixtyFourLowerCaseDigitsAndReadsBack) {
    const std::optional<ContentDigest> print = ContentPrintFromText(kAbc);
    ASSERT_TRUE(print.has_value());
    EXPECT_EQ((*print)[0], 0xba);
    EXPECT_EQ((*print)[31], 0xad);
    EXPECT_EQ(ContentPrintText(*print), kAbc);

    // The same digits in upper case, between a blank and a tab, must give the same bytes.
    std::string upper = kAbc;
    for (char& digit : upper) {
        // toupper takes only EOF and values of unsigned char, hence the inner cast.
        digit = static_cast<char>(std::toupper(static_cast<unsigned char>(digit)));
    }
    const std::optional<ContentDigest> fromUpper = ContentPrintFromText(" " + upper + "\t");
    ASSERT_TRUE(fromUpper.has_value()) << "either case, blanks around";
    EXPECT_EQ(*fromUpper, *print);
}

// Nothing but exactly 64 hex digits counts, and a text that breaks the rule gives no value rather
// than a partly filled digest.
TEST(ContentPrint, TextsThatAreNoFingerprintGiveNone) {
    const std::string abc = kAbc;
    const std::vector<std::string> cases = {
        "",
        "   ",
        abc.substr(0, 63),                         // one digit short
        abc + "0",                                 // one too many
        abc.substr(0, 40),                         // another hash's length
        abc.substr(0, 31) + "g" + abc.substr(32),  // not a digit
        abc.substr(0, 31) + " " + abc.substr(32),  // a blank inside
        "sha256:" + abc,
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(ContentPrintFromText(text).has_value()) << "\"" << text << "\"";
    }
}

}  // namespace
