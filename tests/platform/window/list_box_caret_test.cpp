// SPDX-License-Identifier: GPL-3.0-or-later
// LB_SETCURSEL selects a row at once while the caret that keys move from follows it later, when
// the loop runs. A key or a deletion that comes before that must still find the caret on the
// selected row.

#include <string>

#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "tests/support/window_fixture.h"

namespace {

class ListBoxCaret : public WindowFixture {
  protected:
    // Rows "row 0" to "row 3", row 0 selected and the loop run, so the caret is on row 0.
    void SetUp() override {
        WindowFixture::SetUp();
        list = MakeListBox();
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < 4; ++row) {
            const std::string text = "row " + std::to_string(row);
            SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(text.c_str()));
        }
        SendMessage(list, LB_SETCURSEL, 0, 0);
        RunUntilIdle();
    }

    std::string SelectedText() const {
        const LRESULT row = SendMessage(list, LB_GETCURSEL, 0, 0);
        if (row == LB_ERR) {
            return "(none)";
        }
        std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, row, 0)), '\0');
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(text.data()));
        return text;
    }

    HWND list = nullptr;
};

TEST_F(ListBoxCaret, AKeyBeforeTheLoopRunsMovesFromTheNewlySelectedRow) {
    SendMessage(list, LB_SETCURSEL, 2, 0);
    SendMessage(list, WM_KEYDOWN, 0x26 /* up */, 0);
    EXPECT_EQ(SelectedText(), "row 1");
}

TEST_F(ListBoxCaret, DeletingTheOldCaretRowBeforeTheLoopRunsKeepsTheSelection) {
    SendMessage(list, LB_SETCURSEL, 2, 0);
    SendMessage(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SelectedText(), "row 2");
    RunUntilIdle();
    EXPECT_EQ(SelectedText(), "row 2");
    SendMessage(list, WM_KEYDOWN, 0x28 /* down */, 0);
    EXPECT_EQ(SelectedText(), "row 3");
}

}  // namespace
