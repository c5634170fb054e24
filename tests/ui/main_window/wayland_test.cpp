// The program as a native Wayland client (tests/wayland.cmake runs these under a headless
// weston; elsewhere they skip): a minimize through the program's own title bar is known, so
// Hide Icon hides the window after its ten seconds, and no dialog or box offers minimize.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>

#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);

void ExpectNoMinimizeOrMaximize(const QWidget* window) {
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    const Qt::WindowFlags flags = window->windowHandle()->flags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << window->windowTitle().toStdString();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << window->windowTitle().toStdString();
    EXPECT_EQ(window->windowHandle()->transientParent(),
              WidgetOfWindow(MainWindow)->windowHandle());
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
}

class Wayland : public testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "wayland") {
            GTEST_SKIP() << "runs as a Wayland client under weston (ctest WaylandUnderWeston)";
        }
    }

    void Start(const char* hideIcon) {
        session_ = std::make_unique<ProgramSession>(
            ProfileText({PlainEntry(MakeFileAt(files_, "report.txt", kSaved))},
                        std::string("Time=60\nAssociationWarning=0\nHideIcon=") + hideIcon +
                            "\nVersion=1.0\n"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOfWindow(MainWindow)));
        ClickListRow(0);
        session_->Pump();
    }

    TemporaryDirectory files_{"ondrel-wayland"};
    std::unique_ptr<ProgramSession> session_;
};

TEST_F(Wayland, AWindowMinimizedThroughItsTitleBarIsHiddenByHideIcon) {
    Start("1");
    // What the minimize button of the title bar that Qt draws here does.
    WidgetOfWindow(MainWindow)->windowHandle()->setWindowStates(Qt::WindowMinimized);
    // The compositor answers in its own time; whatever it says, the minimize is known.
    QTest::qWait(200);
    session_->Pump();
    EXPECT_TRUE(IsIconic(MainWindow));
    EXPECT_EQ(TimerPeriodOf(MainWindow, kHideIconTimerId), 10000u);
    ASSERT_TRUE(FireTimer(MainWindow, kHideIconTimerId));
    session_->Pump();
    EXPECT_FALSE(IsWindowVisible(MainWindow));
}

TEST_F(Wayland, NoDialogOrBoxOffersMinimizeOrMaximize) {
    Start("0");
    for (UINT command : {IDM_ABOUT, IDM_TIMER_SETTINGS, IDM_EDIT_SETTINGS}) {
        bool opened = false;
        WhenNextDialogOpens([&opened](HWND dialog) {
            opened = true;
            ExpectNoMinimizeOrMaximize(WidgetOfWindow(dialog));
            WidgetOfWindow(dialog)->close();
        });
        ASSERT_TRUE(ChooseMenuItem(MainWindow, command));
        session_->Pump();
        EXPECT_TRUE(opened) << "command " << command;
    }
    bool boxSeen = false;
    ScriptMessageBoxAnswers({{IDNO, [&boxSeen] {
                                  boxSeen = true;
                                  ExpectNoMinimizeOrMaximize(QApplication::activeModalWidget());
                              }}});
    QTest::keyClick(ListWidget(), Qt::Key_Delete);
    session_->Pump();
    EXPECT_TRUE(boxSeen);
}

}  // namespace
