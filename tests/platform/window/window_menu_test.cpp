// SPDX-License-Identifier: GPL-3.0-or-later
// Menus from the resource script: the class menu as the window's menu bar, check marks and
// texts changed by ModifyMenu, a choice arriving as WM_COMMAND with notification 0.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/testing/test_seam.h"
#include "platform/window/resources.h"
#include "tests/support/window_classes.h"
#include "tests/support/window_fixture.h"

namespace {

// Builds a window whose class names the menu written here and checks it through the test seam and
// through Qt's own menu bar. The script has to be registered before the window is created, since
// the menu is found by its name. The number beside an item's text is the command by which
// ModifyMenu, MenuItemChecked and ChooseMenuItem find it. ModifyMenu takes effect at once, while a
// choice only queues WM_COMMAND, so the loop has to run before received is read for it.
const ResourceScript script{
    {{"TESTMENU",
      {{"&File", {{"&About", 102, 0}, {nullptr, 0, MF_SEPARATOR}, {"E&xit", 111, 0}}},
       {"&Actions", {{"&Add File...\tIns", 110, 0}, {"&Remove File\tDel", 104, 0}}},
       {"&Preferences",
        {{"&Association Warning", 113, MF_CHECKED}, {"&Hide Icon", 114, MF_CHECKED}}}}}},
    {},
    {},
    {},
    {}};

// Adds a second window, whose class carries the menu, to the fixture's own. The fixture's window
// has no menu and serves as the opposite case in the last test.
class MenuTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        RegisterResourceScript(&script);
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = RecordingProcedure;
        windowClass.lpszMenuName = "TESTMENU";
        windowClass.lpszClassName = "MenuWindow";
        ASSERT_TRUE(UseWindowClass(windowClass));
        menuWindow =
            CreateWindow("MenuWindow", "Menu", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(menuWindow, nullptr);
        ShowWindow(menuWindow, SW_SHOWNORMAL);
        RunUntilIdle();
        // Creating and showing the window gives messages too, so they are run off and dropped
        // before a test looks at received.
        received.clear();
    }
    void TearDown() override {
        // The order is the reverse of SetUp, so the menu window goes while the fixture still
        // stands.
        DestroyWindow(menuWindow);
        WindowFixture::TearDown();
    }
    HWND menuWindow = nullptr;
};

TEST_F(MenuTest, TheClassMenuStandsInTheMenuBarAsWritten) {
    std::vector<MenuPopupView> bar = MenuBarOf(menuWindow);
    ASSERT_EQ(bar.size(), 3u);
    EXPECT_EQ(bar[0].text, "&File");
    EXPECT_EQ(bar[1].text, "&Actions");
    EXPECT_EQ(bar[2].text, "&Preferences");
    ASSERT_EQ(bar[0].items.size(), 3u);
    // The separator is an item of its own, which puts "E&xit" at index 2.
    EXPECT_TRUE(bar[0].items[1].separator);
    EXPECT_EQ(bar[0].items[2].text, "E&xit");
    EXPECT_EQ(bar[1].items[0].text, "&Add File...\tIns");
    EXPECT_EQ(bar[1].items[0].command, 110u);
    EXPECT_FALSE(bar[1].items[0].checked);
    EXPECT_TRUE(bar[2].items[0].checked);
    EXPECT_TRUE(bar[2].items[1].checked);

    // The real widgets: Qt's menu bar holds the pop-ups in order, and the key name after the
    // tab is what the menu shows in its right-hand column.
    auto* frame = qobject_cast<QMainWindow*>(WidgetOfWindow(menuWindow));
    ASSERT_NE(frame, nullptr);
    QList<QAction*> popups = frame->menuBar()->actions();
    ASSERT_EQ(popups.size(), 3);
    EXPECT_EQ(popups[1]->text(), "&Actions");
    EXPECT_EQ(popups[1]->menu()->actions()[0]->text(), "&Add File...\tIns");
}

TEST_F(MenuTest, ModifyMenuSetsTextAndCheckMarkByCommand) {
    struct Step {
        UINT command;
        UINT flags;
        const char* text;
        BOOL result;
        bool checked113;
        bool checked114;
    };
    // The marks carry over from step to step: after the second both are off, and the third sets
    // only 113 again. Command 999 is not in the menu, so that call answers FALSE and both marks
    // stay as they were.
    const Step steps[] = {
        {113, MF_BYCOMMAND | MF_STRING | MF_UNCHECKED, "&Association Warning", TRUE, false, true},
        {114, MF_BYCOMMAND | MF_STRING | MF_UNCHECKED, "&Hide Icon", TRUE, false, false},
        {113, MF_BYCOMMAND | MF_STRING | MF_CHECKED, "&Association Warning", TRUE, true, false},
        {999, MF_BYCOMMAND | MF_STRING | MF_CHECKED, "Nothing", FALSE, true, false},
    };
    HMENU menu = GetMenu(menuWindow);
    ASSERT_NE(menu, nullptr);
    for (const Step& step : steps) {
        // The command is passed twice, first to find the item and then as its new id, so the item
        // keeps its command.
        EXPECT_EQ(ModifyMenu(menu, step.command, step.flags, step.command, step.text), step.result);
        EXPECT_EQ(MenuItemChecked(menuWindow, 113), step.checked113) << step.command;
        EXPECT_EQ(MenuItemChecked(menuWindow, 114), step.checked114) << step.command;
    }
    EXPECT_EQ(ModifyMenu(menu, 110, MF_BYCOMMAND | MF_STRING, 110, "&Add Files...\tIns"), TRUE);
    EXPECT_EQ(MenuItemText(menuWindow, 110), "&Add Files...\tIns");
    EXPECT_EQ(MenuItemText(menuWindow, 999), "");
}

TEST_F(MenuTest, ChoosingAnItemQueuesItsCommandWithNotificationZero) {
    ASSERT_TRUE(ChooseMenuItem(menuWindow, 104));
    EXPECT_TRUE(Received(WM_COMMAND).empty()) << "the choice waits for the loop";
    RunUntilIdle();
    auto commands = Received(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].window, menuWindow);
    EXPECT_EQ(commands[0].wParam, 104u);
    EXPECT_EQ(commands[0].lParam, 0) << "notification 0, no control";
}

TEST_F(MenuTest, ChoosingACheckedItemLeavesItsMarkToTheProgram) {
    ASSERT_TRUE(ChooseMenuItem(menuWindow, 113));
    RunUntilIdle();
    // Item 113 starts out checked. A checkable Qt action switches its own mark when it is
    // triggered, which would show here as a lost check mark.
    EXPECT_TRUE(MenuItemChecked(menuWindow, 113)) << "only ModifyMenu changes a check mark";
    ASSERT_TRUE(ChooseMenuItem(menuWindow, 110));
    EXPECT_FALSE(MenuItemChecked(menuWindow, 110));
}

TEST_F(MenuTest, AWindowWithoutAClassMenuHasNone) {
    EXPECT_EQ(GetMenu(window), nullptr);
    EXPECT_TRUE(MenuBarOf(window).empty());
}

}  // namespace
