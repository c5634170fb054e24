// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of the printed records: texts quoted so that what is hard to see shows, lists as
// gtest prints a container, handles as addresses.
#include "platform/testing/record_printing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Each printer writes into a string stream, and the whole text is compared with a literal, or with
// what gtest or the stream itself prints. Quoted gives the table of single texts its one-call
// form, while lists and handles are printed into streams of their own.
std::string Quoted(const std::string& text) {
    std::ostringstream out;
    PrintQuotedText(text, &out);
    return out.str();
}

TEST(RecordPrinting, ATextIsQuotedWithWhatIsHardToSeeEscaped) {
    struct Case {
        std::string text;
        std::string printed;
    };
    // The text with a nul is built with its length, 9: three letters, the nul, four letters and
    // the bell. Without the length the string would end at the nul and the case would test only
    // "nul". The two bytes of é come out unchanged, so a byte above 0x7F is not by itself a reason
    // to escape.
    const Case cases[] = {
        {"", "\"\""},
        {"Invalid Path", "\"Invalid Path\""},
        {"trailing ", "\"trailing \""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\ondrel", "\"C:\\\\ondrel\""},
        {"two\nlines\r\n", "\"two\\nlines\\r\\n\""},
        {"a\tb", "\"a\\tb\""},
        {std::string("nul\0bell\a", 9), "\"nul\\x00bell\\x07\""},
        {"escape\x1b[0m", "\"escape\\x1B[0m\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Quoted(c.text), c.printed);
    }
}

TEST(RecordPrinting, TextsPrintAsGtestPrintsAContainer) {
    std::ostringstream none, two;
    PrintQuotedTexts({}, &none);
    PrintQuotedTexts({"a.txt", "b \"c\""}, &two);
    EXPECT_EQ(none.str(), "{}");
    EXPECT_EQ(two.str(), "{ \"a.txt\", \"b \\\"c\\\"\" }");
    // The literal above fixes the form; this comparison ties it to what gtest really prints for
    // the same strings.
    EXPECT_EQ(two.str(), testing::PrintToString(std::vector<std::string>{"a.txt", "b \"c\""}));
}

TEST(RecordPrinting, AHandlePrintsAsItsAddressOrNull) {
    int record = 0;
    std::ostringstream null, some, address;
    PrintHandle(nullptr, &null);
    PrintHandle(&record, &some);
    // The address differs from run to run, so the expected text is made here by the stream's own
    // pointer output.
    address << static_cast<const void*>(&record);
    EXPECT_EQ(null.str(), "null");
    EXPECT_EQ(some.str(), address.str());
}

}  // namespace
