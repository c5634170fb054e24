// SPDX-License-Identifier: GPL-3.0-or-later
// What a real X11 window manager offers on the program's dialogs and message boxes, read back
// from the window manager itself rather than from the flags the program asked for: neither
// minimize nor maximize, and the dialog has the focus. tests/window_manager.cmake runs these
// under Openbox on an Xvfb display of their own; elsewhere they skip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "tests/support/dialog_look.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);
constexpr int kManagedWithinMs = 10000;

// What xprop prints of a property, or nothing when it cannot be read.
std::string Xprop(const QStringList& arguments) {
    QProcess xprop;
    xprop.start("xprop", arguments);
    if (!xprop.waitForFinished(kManagedWithinMs) || xprop.exitCode() != 0) {
        return {};
    }
    return xprop.readAllStandardOutput().toStdString();
}

// The actions the window manager allows on window, empty until it has managed the window.
std::string AllowedActions(const QWidget* window) {
    const std::string text =
        Xprop({"-id", QString::number(window->winId()), "_NET_WM_ALLOWED_ACTIONS"});
    return text.find(" = ") != std::string::npos ? text : std::string();
}

bool IsActive(const QWidget* window) {
    const std::string text = Xprop({"-root", "_NET_ACTIVE_WINDOW"});
    const std::string::size_type id = text.find("0x");
    return id != std::string::npos &&
           std::strtoul(text.c_str() + id, nullptr, 16) == window->winId();
}

// Waits, with the program's events handled, for the window manager to have managed window and
// given it the focus, then holds what it offers against what a dialog may have.
void ExpectManagedWithoutMinimizeOrMaximize(const QWidget* window) {
    ASSERT_NE(window, nullptr);
    const std::string title = window->windowTitle().toStdString();
    std::string actions;
    ASSERT_TRUE(QTest::qWaitFor(
        [&actions, window] {
            actions = AllowedActions(window);
            return !actions.empty();
        },
        kManagedWithinMs))
        << title << ": the window manager set no allowed actions";
    EXPECT_EQ(actions.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos)
        << title << ": " << actions;
    EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos)
        << title << ": " << actions;
    EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << title << ": " << actions;
    EXPECT_TRUE(QTest::qWaitFor([window] { return IsActive(window); }, kManagedWithinMs))
        << title << " does not have the focus";
}

class Openbox : public testing::Test {
  protected:
    void SetUp() override {
        const char* manager = std::getenv("ONDREL_TEST_WINDOW_MANAGER");
        if (QGuiApplication::platformName() != "xcb" || manager == nullptr ||
            std::string(manager) != "openbox") {
            GTEST_SKIP() << "runs under Openbox on Xvfb (ctest X11UnderOpenbox)";
        }
        session_ = std::make_unique<ProgramSession>(
            ProfileText({PlainEntry(MakeFileAt(files_, "report.txt", kSaved))}));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOfWindow(MainWindow)));
        ClickListRow(0);
        session_->Pump();
    }

    TemporaryDirectory files_{"ondrel-openbox"};
    std::unique_ptr<ProgramSession> session_;
};

TEST_F(Openbox, NoDialogOffersMinimizeOrMaximize) {
    for (UINT command : {IDM_ABOUT, IDM_TIMER_SETTINGS, IDM_EDIT_SETTINGS}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(LookAtDialogOf(*session_, command, ExpectManagedWithoutMinimizeOrMaximize));
    }
}

TEST_F(Openbox, TheBrowseDialogOffersNeitherMinimizeNorMaximize) {
    EXPECT_TRUE(
        LookAtModalWidgetOf(*session_, IDM_ADD_FILE, ExpectManagedWithoutMinimizeOrMaximize));
}

TEST_F(Openbox, AMessageBoxOffersNeitherMinimizeNorMaximize) {
    bool checked = false;
    ScriptMessageBoxAnswers({{IDNO, [&checked] {
                                  checked = true;
                                  ExpectManagedWithoutMinimizeOrMaximize(
                                      QApplication::activeModalWidget());
                              }}});
    // Remove File asks first.
    QTest::keyClick(ListWidget(), Qt::Key_Delete);
    session_->Pump();
    EXPECT_TRUE(checked);
}

}  // namespace
