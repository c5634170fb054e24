// SPDX-License-Identifier: GPL-3.0-or-later
// A row holds its text as valid UTF-8: the text as given when it is valid, with U+FFFD for each
// sequence that is not.

#include <string>

#include "platform/window/user.h"
#include "tests/support/window_fixture.h"

namespace {

using ListRowsTest = WindowFixture;

TEST_F(ListRowsTest, ARowHoldsItsTextAsValidUtf8) {
    struct Case {
        const char* given;
        const char* held;
    };
    const Case cases[] = {
        {"plain ascii 0123", "plain ascii 0123"},
        {"", ""},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"cut short \xC3", "cut short \xEF\xBF\xBD"},
    };
    HWND list = MakeListBox();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        ASSERT_EQ(SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(c.given)), 0);
        std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, 0, 0)), '\0');
        SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
        EXPECT_EQ(text, c.held) << c.given;
    }
}

}  // namespace
