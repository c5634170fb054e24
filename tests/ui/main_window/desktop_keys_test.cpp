// SPDX-License-Identifier: GPL-3.0-or-later
// The keys that every desktop program answers to, pressed for real on the running program:
// F1 and Ctrl+Q through the accelerator table, F10 and Left and Right in the menu bar, and the
// help window's keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <memory>
#include <string>

#include "core/watch_list.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

// Sends key presses to the widgets of a running program and checks which command, menu or window
// answers. The session starts with one watched file, and its profile text is kept to be compared
// when the program ends. Pump handles the messages that a key has queued, so the tests call it
// before they look at a command's effect. The menu bar test reads the open pop-up straight after
// each key instead.
const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);

class DesktopKeys : public testing::Test {
  protected:
    void SetUp() override {
        // Kept as a member because the Ctrl+Q test compares the file on disk with it.
        profile_ = ProfileText({PlainEntry(MakeFileAt(files_, "report.txt", kSaved))});
        session_ = std::make_unique<ProgramSession>(profile_);
    }

    static QMenuBar* MenuBar() {
        return static_cast<QMainWindow*>(WidgetOfWindow(MainWindow))->menuBar();
    }
    // The pop-up of the menu bar's n-th menu.
    static QMenu* PopupAt(int n) { return MenuBar()->actions().at(n)->menu(); }

    TemporaryDirectory files_{"ondrel-keys"};
    std::string profile_;
    std::unique_ptr<ProgramSession> session_;
};

TEST_F(DesktopKeys, TheMenusShowF1AndCtrlQBesideTheirItems) {
    // The tab divides the label from the key shown beside it, and the ampersand marks the letter
    // that is underlined.
    EXPECT_EQ(MenuItemText(MainWindow, IDM_HELP_CONTENTS), "&Contents\tF1");
    EXPECT_EQ(MenuItemText(MainWindow, IDM_EXIT), "E&xit\tCtrl+Q");
}

TEST_F(DesktopKeys, F1OpensTheHelpContents) {
    QTest::keyClick(ListWidget(), Qt::Key_F1);
    session_->Pump();
    ASSERT_EQ(HelpRequestsMade().size(), 1u) << ::testing::PrintToString(HelpRequestsMade());
    EXPECT_EQ(HelpRequestsMade()[0].command, HELP_CONTENTS);
    EXPECT_EQ(HelpRequestsMade()[0].file, "ondrel.hlp");
    EXPECT_EQ(CurrentHelpView().page, HelpPage::Contents);
    EXPECT_TRUE(CurrentHelpView().visible);
}

TEST_F(DesktopKeys, CtrlQEndsTheProgramAsExitDoes) {
    QTest::keyClick(ListWidget(), Qt::Key_Q, Qt::ControlModifier);
    // Pump returns false once the quit message has been taken, which tells the end of the program
    // from a key that did nothing.
    EXPECT_FALSE(session_->Pump()) << "the quit message ends the loop";
    // The watch list is released on the way out, and the profile must read exactly as it did at
    // the start.
    EXPECT_EQ(WatchList, nullptr);
    EXPECT_EQ(ReadProfileFile(), profile_);
}

TEST_F(DesktopKeys, F10OpensTheMenuBarAndLeftAndRightMoveBetweenItsMenus) {
    QTest::keyClick(ListWidget(), Qt::Key_F10);
    // An ASSERT, because the next key goes to this pop-up; with another one open, the steps that
    // follow would mean nothing.
    ASSERT_EQ(QApplication::activePopupWidget(), PopupAt(0)) << "F10 opens File";
    QTest::keyClick(PopupAt(0), Qt::Key_Right);
    ASSERT_EQ(QApplication::activePopupWidget(), PopupAt(1)) << "Right moves to Actions";
    QTest::keyClick(PopupAt(1), Qt::Key_Right);
    ASSERT_EQ(QApplication::activePopupWidget(), PopupAt(2)) << "and on to Preferences";
    QTest::keyClick(PopupAt(2), Qt::Key_Left);
    ASSERT_EQ(QApplication::activePopupWidget(), PopupAt(1)) << "Left moves back";
    // The pop-up and the menu bar each get an Escape, so that neither keeps hold of the keyboard.
    QTest::keyClick(PopupAt(1), Qt::Key_Escape);
    QTest::keyClick(MenuBar(), Qt::Key_Escape);
    session_->Pump();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(HelpRequestsMade().empty()) << "no key reached a command";
}

TEST_F(DesktopKeys, TheHelpWindowOpensOverTheMainWindowWithItsIcon) {
    QTest::keyClick(ListWidget(), Qt::Key_F1);
    session_->Pump();
    QWidget* help = HelpWindowWidget();
    ASSERT_NE(help, nullptr);
    const QWidget* frame = WidgetOfWindow(MainWindow);
    EXPECT_EQ(help->pos(), frame->pos());
    // frameGeometry includes the title bar and borders, so the entire window must fit on the
    // screen, clear of panels and docks.
    EXPECT_TRUE(help->screen()->availableGeometry().contains(help->frameGeometry()));
    EXPECT_FALSE(help->windowIcon().isNull());
    // Equal cache keys mean that both windows share the same icon, not merely two that look alike.
    EXPECT_EQ(help->windowIcon().cacheKey(), frame->windowIcon().cacheKey());
}

TEST_F(DesktopKeys, TheHelpWindowGoesBackOnAltLeftAndClosesOnEscapeAndCtrlW) {
    // The second round opens the help again after Escape has closed it, so it also shows that a
    // closed help window can come back.
    for (const QKeyCombination closing :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        QTest::keyClick(ListWidget(), Qt::Key_F1);
        session_->Pump();
        // A second page is needed, or Alt+Left would have nothing to go back to.
        ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_HELP_ON_HELP));
        session_->Pump();
        QWidget* help = HelpWindowWidget();
        ASSERT_NE(help, nullptr);
        help->activateWindow();
        // The window system activates windows in its own time, so the keys wait until the help
        // window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        ASSERT_EQ(CurrentHelpView().page, HelpPage::HelpOnHelp);
        // The key goes to the widget that has the focus, or to the window itself if none has.
        QTest::keyClick(help->focusWidget() != nullptr ? help->focusWidget() : help, Qt::Key_Left,
                        Qt::AltModifier);
        EXPECT_EQ(CurrentHelpView().page, HelpPage::Contents) << "Alt+Left goes back";
        // The focus widget is looked up again, because going back a page may have moved the focus.
        QTest::keyClick(help->focusWidget() != nullptr ? help->focusWidget() : help, closing.key(),
                        closing.keyboardModifiers());
        EXPECT_FALSE(CurrentHelpView().visible) << "closed by " << closing.key();
    }
}

}  // namespace
