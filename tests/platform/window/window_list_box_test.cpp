// SPDX-License-Identifier: GPL-3.0-or-later
// The list box: its messages as one scenario, keys through the loop (accelerators first, then
// the list, then the parent for keys the list has no use for), and the double click.

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

#include "platform/testing/test_seam.h"
#include "platform/window/resources.h"
#include "tests/support/window_fixture.h"

namespace {

// Checks the list box at two levels, through LB_ messages to its handle and through clicks and key
// presses on the Qt view behind it. ListBoxTest gives each test a fresh list in the fixture's
// window, and KeyTest adds rows, a selection, the focus and the accelerator table. A key press is
// only queued; RunUntilIdle decides where it goes, so the tests press, run the loop and then read
// the selection or the messages recorded for the parent.
class ListBoxTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        list = MakeListBox();
        ASSERT_NE(list, nullptr);
    }

    // Reads the list back through messages alone: LB_GETTEXTLEN sizes each string before
    // LB_GETTEXT fills it. The length leaves out the closing NUL, which lands on the terminator
    // std::string keeps behind its characters: "zulu" has length 4 and 5 bytes of room. An empty
    // list gives an empty vector.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
        for (LRESULT row = 0; row < count; ++row) {
            std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, row, 0)),
                             '\0');
            SendMessage(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
            rows.push_back(text);
        }
        return rows;
    }

    // Gives the index of the new row, or LB_ERR when the index lies past the end; an index equal
    // to the row count is still accepted. An index of -1 travels through WPARAM as a value with
    // all bits set and appends the row.
    LRESULT Insert(int at, const char* text) const {
        return SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(at),
                           reinterpret_cast<LPARAM>(text));
    }

    // The cast gives null when the handle has no widget or when its widget is no item view.
    QAbstractItemView* ListWidget() const {
        return qobject_cast<QAbstractItemView*>(WidgetOfWindow(list));
    }

    HWND list = nullptr;
};

TEST_F(ListBoxTest, MessagesInsertDeleteResetAndSelect) {
    using RowTexts = std::vector<std::string>;
    enum Op { InsertAt, DeleteAt, Reset, Select };
    struct Step {
        Op op;
        int index;
        const char* text;
        LRESULT result;
        RowTexts rows;
        LRESULT selected;  // LB_GETCURSEL afterwards
    };
    // The steps run on one list and build on each other, so changing one means working out those
    // after it. With "alpha" selected at 1, inserting "new" at 0 moves the selection to 2, and
    // deleting row 0 brings it back to 1. An insert answers with the new index, a delete with the
    // number of rows left, a select with the selected index.
    const Step steps[] = {
        {Select, 0, nullptr, LB_ERR, {}, LB_ERR},
        {InsertAt, 0, "zulu", 0, {"zulu"}, LB_ERR},
        // Never sorted, though the style asks for it.
        {InsertAt, 1, "alpha", 1, {"zulu", "alpha"}, LB_ERR},
        {InsertAt, -1, "mike", 2, {"zulu", "alpha", "mike"}, LB_ERR},
        {InsertAt, 5, "past", LB_ERR, {"zulu", "alpha", "mike"}, LB_ERR},
        {Select, 1, nullptr, 1, {"zulu", "alpha", "mike"}, 1},
        // The selection stays with its row as rows come and go above it.
        {InsertAt, 0, "new", 0, {"new", "zulu", "alpha", "mike"}, 2},
        {DeleteAt, 0, nullptr, 3, {"zulu", "alpha", "mike"}, 1},
        {DeleteAt, 2, nullptr, 2, {"zulu", "alpha"}, 1},
        {DeleteAt, 7, nullptr, LB_ERR, {"zulu", "alpha"}, 1},
        // Deleting the selected row leaves nothing selected.
        {DeleteAt, 1, nullptr, 1, {"zulu"}, LB_ERR},
        {Select, 0, nullptr, 0, {"zulu"}, 0},
        {Select, -1, nullptr, LB_ERR, {"zulu"}, LB_ERR},
        {Select, 0, nullptr, 0, {"zulu"}, 0},
        {Select, 1, nullptr, LB_ERR, {"zulu"}, LB_ERR},
        {InsertAt, 1, "yankee", 1, {"zulu", "yankee"}, LB_ERR},
        {Select, 1, nullptr, 1, {"zulu", "yankee"}, 1},
        {Reset, 0, nullptr, 0, {}, LB_ERR},
        {InsertAt, 0, "after reset", 0, {"after reset"}, LB_ERR},
    };
    int number = 0;
    for (const Step& step : steps) {
        LRESULT result = 0;
        switch (step.op) {
            case InsertAt:
                result = Insert(step.index, step.text);
                break;
            case DeleteAt:
                result = SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(step.index), 0);
                break;
            case Reset:
                result = SendMessage(list, LB_RESETCONTENT, 0, 0);
                break;
            case Select:
                // An index of -1 and one past the last row both answer LB_ERR and clear the
                // selection: with only "zulu" in the list, selecting row 1 takes the selection
                // away from row 0.
                result = SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(step.index), 0);
                break;
        }
        EXPECT_EQ(result, step.result) << "step " << number;
        EXPECT_EQ(Rows(), step.rows) << "step " << number;
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), step.selected) << "step " << number;
        EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(step.rows.size()));
        ++number;
    }
    // The last step leaves one row, so row 3 does not exist.
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 3, 0), LB_ERR);
}

TEST_F(ListBoxTest, RowsUseAFixedPitchFont) {
    QFontMetrics metrics(ListWidget()->font());
    // In a proportional font "iiii" is narrower than "WWWW", so equal widths show a fixed pitch.
    // The space is compared separately.
    EXPECT_EQ(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("WWWW"));
    EXPECT_EQ(metrics.horizontalAdvance(' '), metrics.horizontalAdvance('M'));
}

TEST_F(ListBoxTest, TheListLiesWhereMoveWindowPutsIt) {
    MoveWindow(list, 0, 0, 250, 120, TRUE);
    EXPECT_EQ(ListWidget()->geometry(), QRect(0, 0, 250, 120));
}

TEST_F(ListBoxTest, ADoubleClickOnARowNotifiesTheParent) {
    Insert(0, "first");
    Insert(1, "second");
    RunUntilIdle();
    received.clear();
    QAbstractItemView* widget = ListWidget();
    // A Qt item view takes its mouse events on the viewport, so the clicks below go there, at the
    // centre of this row.
    QRect row = ListBoxRowRect(list, 1);
    // What a user's double click gives: a click, then the double click and its release.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseRelease(widget->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    RunUntilIdle();
    auto commands = Received(WM_COMMAND);
    // The whole sequence gives one notification, so the plain click that comes first must not send
    // any.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].window, window);
    EXPECT_EQ(commands[0].wParam, 0u) << "the list box's control id";
    // The notification code and the list's handle number share lParam, and wParam holds the
    // control id alone. That is the layout of 16-bit Windows; Win32 puts the notification code
    // into the high word of wParam.
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(commands[0].lParam)), LBN_DBLCLK);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(commands[0].lParam)), HandleNumberOf(list));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1) << "the clicked row is selected";
}

TEST_F(ListBoxTest, ARowWiderThanTheListScrollsSideways) {
    QAbstractItemView* widget = ListWidget();
    widget->resize(200, 200);
    widget->show();
    const std::string wide(300, 'w');
    Insert(0, "short");
    Insert(1, wide.c_str());
    // The widest row counts wherever it stands, also before a short last row.
    Insert(2, "tiny");
    RunUntilIdle();
    // Qt item views may put off their layout until events are processed, so the scroll range is
    // read only after this, here and again after the deletion.
    QApplication::processEvents();
    const int charWidth = QFontMetrics(widget->font()).horizontalAdvance(QLatin1Char('w'));
    // The range has to cover the text width less the full width of the widget. With characters 8
    // pixels wide that is 300 * 8 - 200 = 2200. The viewport is no wider than the widget, so the
    // real maximum may be larger but not smaller.
    EXPECT_GE(widget->horizontalScrollBar()->maximum(), 300 * charWidth - 200);
    SendMessage(list, LB_DELETESTRING, 1, 0);
    RunUntilIdle();
    QApplication::processEvents();
    EXPECT_EQ(widget->horizontalScrollBar()->maximum(), 0) << "no wide row is left";
}

// The program's accelerator table.
const ResourceScript script{{},
                            {{"ODLACCELERATORS",
                              {{static_cast<WORD>(VK_DELETE), FVIRTKEY, 104},
                               {static_cast<WORD>(VK_INSERT), FVIRTKEY, 110},
                               {static_cast<WORD>(VK_RETURN), FVIRTKEY, 103},
                               {20, 0, 112}}}},
                            {},
                            {},
                            {}};

// Starts each key test with three rows, row 0 selected and the focus on the list, so that a moved
// selection or a message to the parent can be put down to the key pressed.
class KeyTest : public ListBoxTest {
  protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        // LoadAccelerators finds the table by its name in the registered script, so the
        // registration has to come first.
        RegisterResourceScript(&script);
        table = LoadAccelerators(nullptr, "ODLACCELERATORS");
        ASSERT_NE(table, nullptr);
        Insert(0, "alpha");
        Insert(1, "bravo");
        Insert(2, "charlie");
        SendMessage(list, LB_SETCURSEL, 0, 0);
        SetFocus(list);
        // What the setup itself queued is delivered here, before received is cleared, so that it
        // cannot show up among a test's messages.
        RunUntilIdle(window, table);
        received.clear();
    }

    // A real key press on the list widget, then the program's loop with its accelerators.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(ListWidget(), key, modifiers);
        RunUntilIdle(window, table);
    }

    HACCEL table = nullptr;
};

TEST_F(KeyTest, AcceleratorsReachTheParentWhileTheListHasTheFocus) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        WPARAM command;
    };
    // Return and Enter are two keys in Qt, yet both arrive as VK_RETURN and give command 103.
    // Ctrl+T matches the entry {20, 0, 112}, which lacks FVIRTKEY and so compares a character
    // code: T is the 20th letter, and with Ctrl it types character 20.
    const Case cases[] = {
        {Qt::Key_Delete, Qt::NoModifier, 104}, {Qt::Key_Insert, Qt::NoModifier, 110},
        {Qt::Key_Return, Qt::NoModifier, 103}, {Qt::Key_Enter, Qt::NoModifier, 103},
        {Qt::Key_T, Qt::ControlModifier, 112},
    };
    for (const Case& c : cases) {
        received.clear();
        Press(c.key, c.modifiers);
        auto commands = Received(WM_COMMAND);
        ASSERT_EQ(commands.size(), 1u) << "key " << c.key;
        EXPECT_EQ(commands[0].window, window);
        EXPECT_EQ(commands[0].wParam, c.command);
        EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(commands[0].lParam)), 1)
            << "accelerators carry notification 1";
        // Ctrl+T is a character: its key press goes on to the list, and only the character it
        // types is translated.
        if (c.modifiers == Qt::NoModifier) {
            EXPECT_TRUE(Received(WM_VKEYTOITEM).empty()) << "the list never saw key " << c.key;
        }
    }
    // Ctrl+T does reach the list as a key press, and even so the selection stays on row 0.
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(KeyTest, KeysWithOtherModifiersAreNoAccelerators) {
    // The entries for Delete, Insert and Return name no modifier, so a press with Shift, Ctrl or
    // Alt must not match them. T without Ctrl types a letter, whose code is not 20.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> presses[] = {
        {Qt::Key_Delete, Qt::ShiftModifier},
        {Qt::Key_Insert, Qt::ControlModifier},
        {Qt::Key_Return, Qt::AltModifier},
        {Qt::Key_T, Qt::NoModifier},
    };
    for (const auto& [key, modifiers] : presses) {
        received.clear();
        Press(key, modifiers);
        EXPECT_TRUE(Received(WM_COMMAND).empty()) << "key " << key;
    }
}

TEST_F(KeyTest, NavigationKeysReachTheListThroughTheLoop) {
    // Press would run the loop at once, so the key is clicked directly to see the selection still
    // unchanged.
    QTest::keyClick(ListWidget(), Qt::Key_Down);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0) << "the press waits for the loop";
    RunUntilIdle(window, table);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    Press(Qt::Key_End);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    Press(Qt::Key_Home);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(Received(WM_VKEYTOITEM).empty()) << "the list used these keys";
}

TEST_F(KeyTest, AKeyTheListDoesNotUseGoesToTheParent) {
    Press(Qt::Key_F5);
    auto offered = Received(WM_VKEYTOITEM);
    // keyClick gives a press and a release, and the parent is offered the key once.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].window, window);
    EXPECT_EQ(offered[0].wParam, 0x74u) << "the virtual key of F5";
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(offered[0].lParam)), HandleNumberOf(list));
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(offered[0].lParam)), 0) << "the caret row";
}

TEST_F(KeyTest, APostedKeyMessageReachesTheListToo) {
    // This message goes to the list's handle without passing through the widget, and the loop runs
    // without an accelerator table. The selection moves from row 0 to row 1.
    PostMessage(list, WM_KEYDOWN, 0x28 /* down */, 0);
    RunUntilIdle();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
}

}  // namespace
