// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a native Wayland client (tests/wayland.cmake runs these under a headless
// weston; elsewhere they skip): a minimize through the program's own title bar is known, so
// Hide Icon hides the window after its ten seconds; "show" (what `ondrel --show` sends) brings
// the window back whole, from Hide Icon and from a minimize, as the compositor's screenshots
// show; and no dialog or box offers minimize.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "services/instance/instance_address.h"
#include "services/instance/instance_client.h"
#include "services/instance/instance_protocol.h"
#include "services/instance/instance_server.h"
#include "tests/support/compositor_screenshot.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "tests/support/wait_until.h"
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

HWND CurrentMainWindow() {
    return MainWindow;
}

// The first row as the list paints it now: null while the list has no room for it, since a
// list without its size is what the screen would show blank.
QImage FirstRowAsPainted() {
    QWidget* viewport = ListBoxViewport(EntryListBox);
    const QRect row = ListBoxRowRect(EntryListBox, 0) & viewport->rect();
    if (row.width() < 200 || row.height() < 8) {
        return {};
    }
    const QImage image = viewport->grab(row).toImage().convertToFormat(QImage::Format_RGB32);
    // A row with its text: more than the background's colour.
    std::set<QRgb> colours;
    for (int x = 0; x < image.width() && colours.size() < 2; ++x) {
        colours.insert(image.pixel(x, image.height() / 2));
    }
    return colours.size() < 2 ? QImage() : image;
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

    void TearDown() override {
        StopAnsweringLaterStarts();
        session_.reset();
    }

    // "show" over the real socket from another thread, as `ondrel --show` sends it, while the
    // program's loop runs here.
    HandOffResult ShowFromLaterStart() {
        const InstanceAddress address{runtime_.PathOf("ondrel.socket"),
                                      runtime_.PathOf("ondrel.lock"), ""};
        if (AnswerLaterStarts(address, CurrentMainWindow) != ListenResult::Listening) {
            ADD_FAILURE() << "the session could not answer later starts";
            return HandOffResult::Failed;
        }
        std::atomic<bool> done = false;
        HandOff handOff;
        std::thread start([&] {
            handOff = HandToRunningCopy(address, kShowWord, {});
            done = true;
        });
        PollUntil([&done] { return done.load(); }, std::chrono::seconds(10),
                  std::chrono::milliseconds(5), {}, [this] { session_->Pump(); });
        start.join();
        session_->Pump();
        return handOff.result;
    }

    // Waits until what the compositor shows holds the first row as the list paints it (or,
    // with shown false, no longer holds the row last painted).
    WaitResult FirstRowOnScreen(bool shown) {
        std::string seen;
        return PollUntil(
            [&] {
                session_->Pump();
                const QImage painted = FirstRowAsPainted();
                if (!painted.isNull()) {
                    lastRow_ = painted;
                }
                std::string failure;
                const QImage screen = CompositorScreenshot(shots_.Path(), &failure);
                if (screen.isNull()) {
                    seen = failure;
                    return false;
                }
                if (shown && painted.isNull()) {
                    seen = "the list paints no first row";
                    return false;
                }
                const bool holds = HoldsImage(screen, shown ? painted : lastRow_);
                seen = holds ? "the row on screen" : "the row not on screen";
                return holds == shown;
            },
            std::chrono::seconds(20), std::chrono::milliseconds(50), [&seen] { return seen; });
    }

    TemporaryDirectory files_{"ondrel-wayland"};
    TemporaryDirectory runtime_{"ondrel-wayland-runtime"};
    TemporaryDirectory shots_{"ondrel-wayland-shots"};
    QImage lastRow_;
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

TEST_F(Wayland, ShowAfterHideIconDrawsTheWholeWindowListIncluded) {
    Start("1");
    ASSERT_TRUE(FirstRowOnScreen(true));
    WidgetOfWindow(MainWindow)->windowHandle()->setWindowStates(Qt::WindowMinimized);
    QTest::qWait(200);
    session_->Pump();
    ASSERT_TRUE(FireTimer(MainWindow, kHideIconTimerId));
    session_->Pump();
    ASSERT_FALSE(IsWindowVisible(MainWindow));
    EXPECT_EQ(ShowFromLaterStart(), HandOffResult::Done);
    EXPECT_TRUE(IsWindowVisible(MainWindow));
    EXPECT_FALSE(IsIconic(MainWindow));
    EXPECT_EQ(ListWidget()->geometry(), ClientWidgetOfWindow(MainWindow)->rect());
    EXPECT_TRUE(FirstRowOnScreen(true));
}

TEST_F(Wayland, ShowRestoresAMinimizedWindow) {
    Start("0");
    ASSERT_TRUE(FirstRowOnScreen(true));
    WidgetOfWindow(MainWindow)->windowHandle()->setWindowStates(Qt::WindowMinimized);
    // The compositor took the window off the screen.
    ASSERT_TRUE(FirstRowOnScreen(false));
    EXPECT_EQ(ShowFromLaterStart(), HandOffResult::Done);
    EXPECT_FALSE(IsIconic(MainWindow));
    EXPECT_TRUE(FirstRowOnScreen(true));
    EXPECT_EQ(ListWidget()->geometry(), ClientWidgetOfWindow(MainWindow)->rect());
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
