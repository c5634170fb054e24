// SPDX-License-Identifier: GPL-3.0-or-later
// What a user sees of every dialog and message box of the running program: no minimize or
// maximize button, modal to the main window and its transient child, the program's icon, and
// whole on the screen; a box wide enough for its caption; the main window no larger than the
// screen. tests/screen_scale.cmake runs these again on a 1280x800 screen at twice the scale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "tests/support/dialog_hands.h"
#include "tests/support/dialog_look.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);

QWidget* MainFrame() {
    return WidgetOfWindow(MainWindow);
}

bool InsideScreen(const QWidget* window) {
    return window->screen()->availableGeometry().contains(window->frameGeometry());
}

// Everything a window that stands over the main window shows of it.
void ExpectStandsOverMainWindow(const QWidget* window) {
    ASSERT_NE(window, nullptr);
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << "no minimize button";
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << "no maximize button";
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "the window manager's defaults are off";
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), MainFrame()->windowHandle());
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(window->windowIcon().cacheKey(), MainFrame()->windowIcon().cacheKey());
    EXPECT_TRUE(InsideScreen(window))
        << "geometry " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
}

class WindowHabits : public testing::Test {
  protected:
    void SetUp() override {
        session_ = std::make_unique<ProgramSession>(
            ProfileText({PlainEntry(MakeFileAt(files_, "report.txt", kSaved))}));
        ClickListRow(0);
        session_->Pump();
    }

    // Opens the dialog of the command, checks it and cancels it.
    void CheckDialogOf(UINT command) {
        EXPECT_TRUE(LookAtDialogOf(*session_, command, ExpectStandsOverMainWindow))
            << "command " << command;
    }

    TemporaryDirectory files_{"ondrel-habits"};
    std::unique_ptr<ProgramSession> session_;
};

TEST_F(WindowHabits, TheMainWindowStartsNoLargerThanTheScreen) {
    const QSize room = MainFrame()->screen()->availableGeometry().size();
    EXPECT_LE(MainFrame()->width(), room.width());
    EXPECT_LE(MainFrame()->height(), room.height());
}

TEST_F(WindowHabits, EveryDialogStandsOverTheMainWindowWithoutMinimizeOrMaximize) {
    for (UINT command : {IDM_ABOUT, IDM_TIMER_SETTINGS, IDM_EDIT_SETTINGS}) {
        SCOPED_TRACE(command);
        CheckDialogOf(command);
    }
}

TEST_F(WindowHabits, TheBrowseDialogStandsOverTheMainWindowWhole) {
    EXPECT_TRUE(LookAtModalWidgetOf(*session_, IDM_ADD_FILE, ExpectStandsOverMainWindow));
}

TEST_F(WindowHabits, AMessageBoxStandsOverItsOwnerAndShowsItsCaptionWhole) {
    bool checked = false;
    ScriptMessageBoxAnswers(
        {{IDNO, [&checked] {
              QWidget* box = QApplication::activeModalWidget();
              ExpectStandsOverMainWindow(box);
              ASSERT_NE(box, nullptr);
              EXPECT_TRUE(box->windowFlags() & Qt::WindowCloseButtonHint)
                  << "its close button stays";
              const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
              // The caption beside the window icon, the close button and the frame.
              EXPECT_GE(box->width(),
                        title.horizontalAdvance(box->windowTitle()) + 5 * title.height());
              checked = true;
          }}});
    QTest::keyClick(ListWidget(), Qt::Key_Delete);
    session_->Pump();
    EXPECT_TRUE(checked);
}

TEST_F(WindowHabits, AShortCaptionStillGetsABoxWideEnoughForIt) {
    bool checked = false;
    ScriptMessageBoxAnswers(
        {{IDOK, [&checked] {
              QWidget* box = QApplication::activeModalWidget();
              ASSERT_NE(box, nullptr);
              const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
              EXPECT_GE(box->width(), title.horizontalAdvance("ERROR") + 5 * title.height());
              checked = true;
          }}});
    MessageBox(MainWindow, "!", "ERROR", MB_OK | MB_ICONSTOP);
    EXPECT_TRUE(checked);
}

TEST_F(WindowHabits, AModalDialogHiddenByTheDesktopComesBackWhenItsOwnerIsChosen) {
    bool cameBack = false;
    WhenNextDialogOpens([&cameBack](HWND dialog) {
        QWidget* about = WidgetOfWindow(dialog);
        about->showMinimized();
        // The user chooses the main window in the panel.
        MainFrame()->activateWindow();
        cameBack = QTest::qWaitFor([about] { return about->isVisible() && !about->isMinimized(); });
        ClickControl(dialog, IDOK);
    });
    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_ABOUT));
    session_->Pump();
    EXPECT_TRUE(cameBack);
    EXPECT_TRUE(IsWindowEnabled(MainWindow));
}

}  // namespace
