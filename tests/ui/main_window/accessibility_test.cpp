// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the running program: the list's name, dialogs announced as
// dialogs, and menu items named without the key text that the menu shows after them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>
#include <memory>
#include <string>

#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

// Asks Qt's accessibility interfaces, which assistive tools read, what they say of the list, the
// menus and a dialog of the running program. Names and keys are read as separate texts, and one
// test goes further by pressing a menu item through its accessible action. The session starts with
// an empty profile, since no check needs a watched file.
std::string NameOf(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(QAccessible::Name).toStdString() : "<none>";
}

// What the menu bar's n-th menu says of its items, by name.
std::map<std::string, std::string> KeysOfItemsIn(int n) {
    // The main window's widget must be a QMainWindow, as the cast is not checked. Menus count from
    // 0, and n must be the index of an existing one.
    QMenuBar* bar = static_cast<QMainWindow*>(WidgetOfWindow(MainWindow))->menuBar();
    QAccessibleInterface* menu =
        QAccessible::queryAccessibleInterface(bar->actions().at(n)->menu());
    std::map<std::string, std::string> items;
    // A menu without an accessible interface gives an empty map, so the comparison fails instead
    // of the test crashing.
    for (int i = 0; menu != nullptr && i < menu->childCount(); ++i) {
        QAccessibleInterface* item = menu->child(i);
        // Children with another role, such as separators, are passed over.
        if (item != nullptr && item->role() == QAccessible::MenuItem) {
            items[item->text(QAccessible::Name).toStdString()] =
                item->text(QAccessible::Accelerator).toStdString();
        }
    }
    return items;
}

class Accessibility : public testing::Test {
  protected:
    void SetUp() override { session_ = std::make_unique<ProgramSession>(ProfileText({})); }

    std::unique_ptr<ProgramSession> session_;
};

TEST_F(Accessibility, TheListIsCalledWatchedFiles) {
    EXPECT_EQ(NameOf(ListWidget()), "Watched files");
}

TEST_F(Accessibility, MenuItemsAreNamedWithoutTheirKeysWhichTheyGiveApart) {
    // The whole map is compared, so an additional item in this menu would fail the test too.
    EXPECT_EQ(KeysOfItemsIn(0),
              (std::map<std::string, std::string>{{"About", ""}, {"Exit", "Ctrl+Q"}}));
    const auto actions = KeysOfItemsIn(1);
    // at() throws for a name that is missing, so a renamed item fails the test and is not taken
    // for one without a key.
    EXPECT_EQ(actions.at("Add File..."), "Ins");
    EXPECT_EQ(actions.at("Edit File Settings..."), "Enter");
    EXPECT_EQ(actions.at("Test Entry..."), "Ctrl+T");
    EXPECT_EQ(actions.at("Remove File"), "Del");
    EXPECT_EQ(actions.at("Remove All Files"), "");
    EXPECT_EQ(KeysOfItemsIn(3).at("Contents"), "F1");
}

TEST_F(Accessibility, PressingAMenuItemChoosesIt) {
    QMenuBar* bar = static_cast<QMainWindow*>(WidgetOfWindow(MainWindow))->menuBar();
    QAccessibleInterface* help =
        QAccessible::queryAccessibleInterface(bar->actions().at(3)->menu());
    ASSERT_NE(help, nullptr);
    QAccessibleInterface* contents = help->child(0);
    ASSERT_NE(contents, nullptr);
    ASSERT_NE(contents->actionInterface(), nullptr);
    // Presses the item as an assistive tool would, with neither mouse nor keyboard, and it must
    // still reach the command that asks for help.
    contents->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    session_->Pump();
    ASSERT_EQ(HelpRequestsMade().size(), 1u) << ::testing::PrintToString(HelpRequestsMade());
    EXPECT_EQ(HelpRequestsMade()[0].command, HELP_CONTENTS);
}

TEST_F(Accessibility, DialogsAreAnnouncedAsDialogsByTheirCaption) {
    // Set after the checks inside the dialog, so it stays false if the dialog never opens or has
    // no accessible interface.
    bool seen = false;
    WhenNextDialogOpens([&seen](HWND dialog) {
        QAccessibleInterface* about = QAccessible::queryAccessibleInterface(WidgetOfWindow(dialog));
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->role(), QAccessible::Dialog);
        EXPECT_EQ(about->text(QAccessible::Name).toStdString(), "About");
        seen = true;
        // Closed from inside the callback, so that the test does not go on with the dialog still
        // open.
        WidgetOfWindow(dialog)->close();
    });
    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_ABOUT));
    session_->Pump();
    EXPECT_TRUE(seen);
}

}  // namespace
