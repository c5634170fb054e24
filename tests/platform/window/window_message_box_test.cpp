// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes: modal over a disabled owner while the loop goes on delivering other windows'
// messages (timer ticks above all); buttons, default button, Escape and icons from the flags.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform/testing/test_seam.h"
#include "tests/support/window_fixture.h"

namespace {

using MessageBoxTest = WindowFixture;

// Opens real message boxes through MessageBox and checks them from callbacks that run while they
// are up. MessageBox returns only once its box has ended, so each test first queues pairs of
// answer and callback with ScriptMessageBoxAnswers, then makes the call. A callback can click
// keys, fire a timer, destroy a window or read the live QMessageBox that OpenBox finds. What it
// sees goes into locals captured by reference, which the test compares after the call has
// returned.
QMessageBox* OpenBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

TEST_F(MessageBoxTest, ATickReachesAnotherWindowWhileTheBoxIsOpen) {
    HWND other =
        CreateWindow("TestWindow", "Other", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    // A period of 60000 ms will not come due by itself during the test, so the single tick counted
    // below is the one FireTimer makes.
    ASSERT_EQ(SetTimer(other, 102, 60000, nullptr), 102);
    bool tickedInsideBox = false;
    bool ownerEnabledAtTick = true;
    onMessage = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (hwnd == other && message == WM_TIMER) {
            tickedInsideBox = MessageBoxIsOpen();
            ownerEnabledAtTick = IsWindowEnabled(window);
        }
        return false;
    };
    bool boxWasOpen = false;
    ScriptMessageBoxAnswers({{IDYES, [&] {
                                  boxWasOpen = MessageBoxIsOpen();
                                  FireTimer(other, 102);
                              }}});

    int answer = MessageBox(window, "Remove?", "Question", MB_YESNO | MB_ICONQUESTION);

    EXPECT_EQ(answer, IDYES);
    EXPECT_TRUE(boxWasOpen);
    // No RunUntilIdle stands between MessageBox returning and this count, so a tick left in the
    // queue until after the box would give 0 here.
    ASSERT_EQ(Received(WM_TIMER).size(), 1u) << "the tick was handled inside the box's call";
    EXPECT_TRUE(tickedInsideBox);
    EXPECT_FALSE(ownerEnabledAtTick) << "the owner is disabled while its box is open";
    EXPECT_TRUE(IsWindowEnabled(window)) << "and enabled again afterwards";
    EXPECT_FALSE(MessageBoxIsOpen());
    DestroyWindow(other);
}

TEST_F(MessageBoxTest, EveryBoxIsRecordedWithItsAnswer) {
    // Answers are used up in the order the boxes open: the first box ends with IDOK, the second
    // with IDCANCEL. A null callback means there is nothing to do while the box is up.
    ScriptMessageBoxAnswers({{IDOK, nullptr}, {IDCANCEL, nullptr}});
    MessageBox(window, "No file selected!", "Error", MB_OK | MB_ICONSTOP);
    MessageBox(nullptr, "Keep it?", "Warning", MB_OKCANCEL | MB_ICONEXCLAMATION);
    const auto& boxes = MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, window);
    EXPECT_EQ(boxes[0].text, "No file selected!");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(boxes[0].answer, IDOK);
    EXPECT_EQ(boxes[1].owner, nullptr);
    EXPECT_EQ(boxes[1].answer, IDCANCEL);
    // Two answers scripted and two boxes shown leave none pending; a leftover would mean that a
    // box never opened.
    EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
}

TEST_F(MessageBoxTest, KeysOnTheRealBoxGiveTheDefaultOrTheEscapeAnswer) {
    struct Case {
        UINT flags;
        Qt::Key key;
        int expected;
        int otherwise;  // the scripted answer, given only if the key did not end the box
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, Qt::Key_Return, IDNO, IDYES},
        {MB_YESNO | MB_ICONQUESTION, Qt::Key_Return, IDYES, IDNO},
        {MB_YESNO, Qt::Key_Escape, IDNO, IDYES},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, Qt::Key_Return, IDOK, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, Qt::Key_Return, IDCANCEL, IDOK},
        {MB_OKCANCEL, Qt::Key_Escape, IDCANCEL, IDOK},
        {MB_OK | MB_ICONSTOP, Qt::Key_Escape, IDOK, IDCANCEL},
    };
    for (const Case& c : cases) {
        // The scripted answer differs from the expected one in each case, so a key that does
        // nothing shows up as a wrong result. With MB_YESNO and MB_DEFBUTTON2, Return must give
        // IDNO; had the key been ignored, the script would have given IDYES.
        ScriptMessageBoxAnswers({{c.otherwise, [&c] {
                                      QMessageBox* box = OpenBox();
                                      // Inside a lambda this assertion leaves only the lambda. The
                                      // test goes on, and MessageBox still returns.
                                      ASSERT_NE(box, nullptr);
                                      QTest::keyClick(box, c.key);
                                  }}});
        EXPECT_EQ(MessageBox(window, "Text", "Caption", c.flags), c.expected)
            << "flags " << std::hex << c.flags << " key " << c.key;
    }
}

TEST_F(MessageBoxTest, ButtonsAndIconFollowTheFlags) {
    struct Case {
        UINT flags;
        std::vector<QString> buttons;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONSTOP, {"OK"}, QMessageBox::Critical},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, {"OK", "Cancel"}, QMessageBox::Warning},
        {MB_YESNO | MB_ICONQUESTION, {"Yes", "No"}, QMessageBox::Question},
    };
    for (const Case& c : cases) {
        std::vector<QString> buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString caption;
        // The low four bits of the flags hold the kind of buttons, the bits above them the icon.
        // MB_YESNO | MB_ICONQUESTION is 0x24, and masking leaves 0x04, which is MB_YESNO, so that
        // box is answered with IDNO. The other two cases have an OK button and take IDOK: the
        // answer has to be a button the box offers.
        ScriptMessageBoxAnswers({{(c.flags & 0x000F) == MB_YESNO ? IDNO : IDOK, [&] {
                                      QMessageBox* box = OpenBox();
                                      ASSERT_NE(box, nullptr);
                                      for (QAbstractButton* button : box->buttons()) {
                                          // Qt marks a button's shortcut letter with an ampersand
                                          // in its text, so "&Yes" has to become "Yes" before the
                                          // comparison.
                                          buttons.push_back(button->text().remove('&'));
                                      }
                                      icon = box->icon();
                                      caption = box->windowTitle();
                                  }}});
        MessageBox(window, "Text", "The caption", c.flags);
        // Both lists are sorted because the order of the buttons can differ with the platform's
        // style; only which buttons exist is tested.
        std::sort(buttons.begin(), buttons.end());
        std::vector<QString> expected = c.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(buttons, expected) << "flags " << std::hex << c.flags;
        EXPECT_EQ(icon, c.icon) << "flags " << std::hex << c.flags;
        EXPECT_EQ(caption, "The caption");
    }
}

TEST_F(MessageBoxTest, ATaskModalBoxWithoutOwnerDisablesEveryWindow) {
    HWND other =
        CreateWindow("TestWindow", "Other", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    bool bothDisabled = false;
    // The windows are enabled again by the time MessageBox returns, so their disabled state can
    // only be read from inside the callback.
    ScriptMessageBoxAnswers(
        {{IDOK, [&] { bothDisabled = !IsWindowEnabled(window) && !IsWindowEnabled(other); }}});
    MessageBox(nullptr, "Maximum Timers Exceeded.", "ONDRELEXE", MB_OK | MB_TASKMODAL);
    EXPECT_TRUE(bothDisabled);
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_TRUE(IsWindowEnabled(other));
    DestroyWindow(other);
}

TEST_F(MessageBoxTest, AnOwnerDestroyedWhileItsBoxIsOpenEndsTheBox) {
    // The script says IDYES but IDNO is expected, which proves that destroying the owner ended the
    // box and not the scripted answer.
    ScriptMessageBoxAnswers({{IDYES, [this] { DestroyWindow(window); }}});
    EXPECT_EQ(MessageBox(window, "Remove?", "Question", MB_YESNO), IDNO)
        << "the box went with its owner, as Escape would end it";
    EXPECT_FALSE(MessageBoxIsOpen());
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(MessageBoxTest, ABoxInsideABoxUnwindsInOrder) {
    // A tick handled inside the first box opens a second one, as a launch failure found by a
    // scan while a question is open does.
    SetTimer(window, 102, 60000, nullptr);
    int innerAnswer = 0;
    onMessage = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_TIMER) {
            innerAnswer = MessageBox(hwnd, "Inner", "Error", MB_OK | MB_ICONSTOP);
        }
        return false;
    };
    // The outer box opens first and takes IDNO; its callback fires the tick, and the inner box
    // opened by that tick takes IDOK. Swapping the two pairs would hand each box an answer meant
    // for the other.
    ScriptMessageBoxAnswers({{IDNO, [this] { FireTimer(window, 102); }}, {IDOK, nullptr}});
    EXPECT_EQ(MessageBox(window, "Outer", "Question", MB_YESNO), IDNO);
    EXPECT_EQ(innerAnswer, IDOK);
    EXPECT_TRUE(IsWindowEnabled(window));
    ASSERT_EQ(MessageBoxesShown().size(), 2u) << ::testing::PrintToString(MessageBoxesShown());
    // Boxes are recorded in the order they open, not the order they end: the inner one ends first
    // yet stands at index 1.
    EXPECT_EQ(MessageBoxesShown()[1].text, "Inner");
}

}  // namespace
