// SPDX-License-Identifier: GPL-3.0-or-later
// The list box brings its selected row into view once the loop has handled the work in hand,
// so that selecting each row of a long load does not lay the list out once a row.

#include <QRect>
#include <QWidget>

#include <string>

#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "tests/support/window_fixture.h"

namespace {

using ListBoxScroll = WindowFixture;

bool RowIsInView(HWND listBox, int row) {
    QWidget* viewport = ListBoxViewport(listBox);
    return viewport != nullptr && viewport->rect().intersects(ListBoxRowRect(listBox, row));
}

TEST_F(ListBoxScroll, TheSelectedRowComesIntoViewWhenTheLoopRuns) {
    HWND listBox = MakeListBox();
    MoveWindow(listBox, 0, 0, 300, 120, TRUE);
    for (int row = 0; row < 500; ++row) {
        const std::string text = "row " + std::to_string(row);
        SendMessage(listBox, LB_INSERTSTRING, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(text.c_str()));
    }
    RunUntilIdle();
    ASSERT_FALSE(RowIsInView(listBox, 400));

    SendMessage(listBox, LB_SETCURSEL, 400, 0);
    EXPECT_EQ(SendMessage(listBox, LB_GETCURSEL, 0, 0), 400);
    RunUntilIdle();

    EXPECT_TRUE(RowIsInView(listBox, 400));
    EXPECT_FALSE(RowIsInView(listBox, 0));
}

}  // namespace
