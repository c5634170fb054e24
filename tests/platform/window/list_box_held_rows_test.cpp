// SPDX-License-Identifier: GPL-3.0-or-later
// Rows inserted and selected in a burst reach the view together once the loop runs; the messages
// see them at once, and anything that needs the view's rows or selection before the loop runs
// (a key, a deletion, a click, a tooltip) finds them there.

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QRect>
#include <QTest>
#include <QToolTip>

#include <string>
#include <vector>

#include "platform/testing/test_seam.h"
#include "platform/window/list_box_options.h"
#include "platform/window/user.h"
#include "tests/support/window_fixture.h"

namespace {

// Puts a burst of rows into a list box and compares two readings of it: MessageRows asks by
// messages, ViewRows looks into the Qt model behind the widget. RunUntilIdle is the dividing line,
// so what a test does before it meets rows that still wait. The fixture starts from three settled
// rows, so a burst always joins rows the view already has. A tip function is given only a row
// number, so tipList tells TipOfRow which list is meant.
HWND tipList = nullptr;

// The row must exist: the length is asked first and sizes the string, and LB_ERR taken as a length
// would be enormous. The terminator that LB_GETTEXT adds falls on the string's own.
std::string RowText(HWND list, int row) {
    std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, row, 0)), '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    return text;
}

std::string TipOfRow(int row) {
    return "tip of " + RowText(tipList, row);
}

// The members are public because the cases' lambdas reach them through a ListBoxHeldRows
// reference, which protected access from a derived test class would not allow.
class ListBoxHeldRows : public WindowFixture {
  public:
    // Rows "old 0" to "old 2", the loop run, nothing selected; the program hears of the user's
    // selections.
    void SetUp() override {
        WindowFixture::SetUp();
        list = MakeListBox();
        ASSERT_NE(list, nullptr);
        ReportListBoxSelections(list);
        for (int row = 0; row < 3; ++row) {
            Insert(row, "old " + std::to_string(row));
        }
        RunUntilIdle();
        // Rows are of one height, so a row's place is known before the view has the row.
        firstRow = ListBoxRowRect(list, 0);
        ASSERT_FALSE(firstRow.isEmpty());
        // SelectionChanges counts what is in received, so messages from the setup must go first.
        received.clear();
    }

    void Insert(int at, const std::string& text) const {
        SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(at),
                    reinterpret_cast<LPARAM>(text.c_str()));
    }

    // As a load puts rows in: "new 0" to "new 4", each at the top and then selected.
    void InsertAndSelectEachAtTheTop() const {
        // The body sees 4 down to 0, since the test comes before the decrement. Each row pushes
        // the earlier ones down, which leaves "new 0" on top and selected.
        for (int row = 5; row-- > 0;) {
            Insert(0, "new " + std::to_string(row));
            SendMessage(list, LB_SETCURSEL, 0, 0);
        }
    }

    // Worked out from the rectangle stored in SetUp, without asking the list: asking about a
    // waiting row could itself bring the rows into the view. It holds while the list is not
    // scrolled.
    QPoint RowCentre(int row) const {
        return firstRow.translated(0, row * firstRow.height()).center();
    }

    std::string SelectedText() const {
        // No selection is answered with LB_ERR, which must not reach RowText as a row.
        const LRESULT row = SendMessage(list, LB_GETCURSEL, 0, 0);
        return row == LB_ERR ? "(none)" : RowText(list, static_cast<int>(row));
    }

    std::vector<std::string> MessageRows() const {
        std::vector<std::string> rows;
        for (LRESULT row = 0; row < SendMessage(list, LB_GETCOUNT, 0, 0); ++row) {
            rows.push_back(RowText(list, static_cast<int>(row)));
        }
        return rows;
    }

    QAbstractItemView* View() const {
        return qobject_cast<QAbstractItemView*>(WidgetOfWindow(list));
    }

    std::vector<std::string> ViewRows() const {
        std::vector<std::string> rows;
        // Read from the model and not by messages, so that it shows what the view really holds.
        const QAbstractItemModel* model = View()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            rows.push_back(model->index(row, 0).data().toString().toStdString());
        }
        return rows;
    }

    size_t SelectionChanges() const {
        size_t changes = 0;
        for (const ReceivedMessage& command : Received(WM_COMMAND)) {
            // The notification code is taken from the high word of lParam; other WM_COMMAND
            // messages add nothing.
            changes += HIWORD(static_cast<std::uintptr_t>(command.lParam)) == LBN_SELCHANGE ? 1 : 0;
        }
        return changes;
    }

    HWND list = nullptr;
    QRect firstRow;
};

TEST_F(ListBoxHeldRows, TheMessagesSeeEveryRowAtOnceAndTheViewOnceTheLoopRuns) {
    InsertAndSelectEachAtTheTop();
    // A group after them, and rows away from those waiting.
    Insert(0, "group 0");
    Insert(1, "group 1");
    Insert(-1, "at the end");
    // Row 4 is counted with the two groups already in place: group 0, group 1, new 0, new 1, and
    // then this one, ahead of "new 2".
    Insert(4, "middle");
    const std::vector<std::string> expected{"group 0", "group 1", "new 0", "new 1",
                                            "middle",  "new 2",   "new 3", "new 4",
                                            "old 0",   "old 1",   "old 2", "at the end"};
    EXPECT_EQ(MessageRows(), expected);
    EXPECT_EQ(SelectedText(), "new 0") << "the selection stays with its row";

    RunUntilIdle();
    EXPECT_EQ(ViewRows(), expected);
    const QModelIndexList selected = View()->selectionModel()->selectedIndexes();
    // An ASSERT, since first() needs a selected row to exist.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().row(), 2);
    EXPECT_EQ(View()->currentIndex().row(), 2) << "the caret is on the selected row";
    EXPECT_TRUE(View()->viewport()->rect().intersects(ListBoxRowRect(list, 2)));
    EXPECT_EQ(SelectionChanges(), 0u) << "the program's selections are not reported";
}

TEST_F(ListBoxHeldRows, WhatComesBeforeTheLoopRunsFindsTheRowsAndTheSelection) {
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas that capture nothing, so the fixture is
        // passed as an argument.
        void (*act)(const ListBoxHeldRows& test);
        const char* selected;  // LB_GETCURSEL's row, then and after the loop ran
        LRESULT count;
        size_t selectionChanges;  // the user's: a key's or a click's, never the program's
    };
    // Each case starts from eight rows, new 0 to new 4 above old 0 to old 2, with row 0 selected.
    // Row 6 is therefore "old 1", and the down key goes from "new 0" to "new 1". Deleting the
    // selected row leaves no selection instead of passing it to a neighbour.
    const Case cases[] = {
        {"a key", [](const ListBoxHeldRows& test) { SendMessage(test.list, WM_KEYDOWN, 0x28, 0); },
         "new 1", 8, 1},
        {"deleting the selected row",
         [](const ListBoxHeldRows& test) { SendMessage(test.list, LB_DELETESTRING, 0, 0); },
         "(none)", 7, 0},
        {"deleting another row",
         [](const ListBoxHeldRows& test) { SendMessage(test.list, LB_DELETESTRING, 6, 0); },
         "new 0", 7, 0},
        {"the user's click",
         [](const ListBoxHeldRows& test) {
             QTest::mouseClick(ListBoxViewport(test.list), Qt::LeftButton, Qt::NoModifier,
                               test.RowCentre(6));
         },
         "old 1", 8, 1},
        {"clearing the list",
         [](const ListBoxHeldRows& test) { SendMessage(test.list, LB_RESETCONTENT, 0, 0); },
         "(none)", 0, 0},
    };
    for (const Case& c : cases) {
        // The case before leaves other rows behind, so the three old ones are put back and settled
        // before the next burst.
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        for (int row = 0; row < 3; ++row) {
            Insert(row, "old " + std::to_string(row));
        }
        RunUntilIdle();
        received.clear();
        InsertAndSelectEachAtTheTop();
        // The loop must not run between the burst and this call, or the rows would no longer be
        // waiting.
        c.act(*this);
        EXPECT_EQ(SelectedText(), c.selected) << c.what;
        EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), c.count) << c.what;
        RunUntilIdle();
        EXPECT_EQ(SelectedText(), c.selected) << c.what << ", after the loop ran";
        EXPECT_EQ(ViewRows(), MessageRows()) << c.what;
        EXPECT_EQ(SelectionChanges(), c.selectionChanges) << c.what;
    }
}

TEST_F(ListBoxHeldRows, ATooltipBeforeTheLoopRunsIsTheTipOfTheRowUnderThePointer) {
    // Set before the tip function is registered, because TipOfRow reads it.
    tipList = list;
    SetListBoxRowTips(list, TipOfRow);
    InsertAndSelectEachAtTheTop();
    QWidget* viewport = ListBoxViewport(list);
    const QPoint at = RowCentre(6);
    QHelpEvent event(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    // sendEvent delivers at once, without the hover delay or a run of the loop, so the tip can be
    // checked on the next line.
    QCoreApplication::sendEvent(viewport, &event);
    // With five new rows on top, row 6 is "old 1"; a view with only its three settled rows would
    // have nothing at that point.
    EXPECT_EQ(QToolTip::text().toStdString(), "tip of old 1");
    QToolTip::hideText();
    // The tip function is taken off before tipList is cleared, so no tip can be asked of a null
    // list. The visible tip is hidden because QToolTip's text is shared by the whole process.
    SetListBoxRowTips(list, nullptr);
    tipList = nullptr;
}

}  // namespace
