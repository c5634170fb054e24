// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a user meets it: started through the real start-up sequence with a
// prepared profile file and real files, driven with real key presses and clicks.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/watch_list.h"
#include "platform/profile/profile.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/resources.h"
#include "platform/window/user.h"
#include "scan/scan_timer.h"
#include "store/version_text.h"
#include "tests/support/dialog_hands.h"
#include "tests/support/entry_list_box.h"
#include "tests/support/program_session.h"
#include "tests/support/recorder_log.h"
#include "tests/support/test_desktop.h"
#include "tests/support/test_files.h"
#include "tests/support/watch_list_support.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/program_windows.h"
#include "ui/main_window/win_main.h"
#include "ui/resource_script.h"

namespace {

// The modification time, 10:00 UTC on 1 March 2026, that the tests give to the files they watch.
// Being fixed, it lets a test state a later change as an offset, such as kSaved + 600 for ten
// minutes on.
const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);

// Fixture for one program run over files in a temporary folder. A test makes its files with
// File(), starts the program with Start(), acts on the window, then calls Pump() so that posted
// messages and pending profile writes are dealt with before it checks the outcome.
class MainWindowTest : public testing::Test {
  protected:
    // Set before any Start(), so that a launch made during start-up would be logged as well. Tests
    // that wait for a launch read this same path.
    void SetUp() override { SetRecorderLog(files_.PathOf("recorder.log")); }

    // Makes the file at once and returns its path. Call it before Start() for a file that the
    // profile lists, since the start-up load already looks the file up.
    std::string File(const std::string& name) { return MakeFileAt(files_, name, kSaved); }

    // Keeps the exact text handed to the program, so that a test can later show the profile was
    // left unchanged.
    void Start(const std::string& profile) {
        profileBefore_ = profile;
        // make_unique builds the new session before the assignment destroys an old one. A test
        // that starts the program twice must therefore reset session_ itself, or the two sessions
        // would overlap.
        session_ = std::make_unique<ProgramSession>(profile);
    }
    // Gives false once the quit message has ended the loop. It needs a Start() first, as it goes
    // through session_ without a null check.
    bool Pump() { return session_->Pump(); }

    // Cancels the dialog that the action opens and gives the file it showed.
    std::string FileShownByDialogOf(const std::function<void()>& action) {
        // Stays in place when no dialog opens, so that the comparison fails with a readable text
        // instead of an empty one.
        std::string shown = "<no dialog>";
        // Registered before the action runs, because a modal dialog would not return control to
        // this method until it ends. The text is read before Cancel is clicked, while the controls
        // still exist. The callback writes to a local by reference, so the dialog has to open
        // before this method returns.
        WhenNextDialogOpens([&shown](HWND dialog) {
            shown = ControlText(dialog, IDC_WATCHED_FILE);
            ClickControl(dialog, IDCANCEL);
        });
        action();
        Pump();
        return shown;
    }

    // Members are destroyed in reverse order: the session, declared last, ends first, while the
    // watched files and the recorder log's folder still exist. Keep files_ above session_.
    TemporaryDirectory files_{"ondrel-main"};
    std::string profileBefore_;
    std::unique_ptr<ProgramSession> session_;
};

TEST_F(MainWindowTest, TheWindowIsShownBeforeThePreferencesAndTheListAreRead) {
    const std::string first = File("first.txt");
    const std::string second = File("second.txt");
    // Shows that the callback ran at all. Without it, a box that never came would skip the checks
    // inside it unnoticed.
    bool checkedInsideBox = false;
    // The version mismatch comes while the preferences are read: the window is up and empty,
    // and the scan timer is not set yet.
    ScriptMessageBoxAnswers({{IDOK, [&] {
                                  checkedInsideBox = true;
                                  EXPECT_TRUE(IsWindowVisible(MainWindow));
                                  EXPECT_TRUE(ListBoxRows().empty());
                                  // A period of 0 means that the timer is not set; the same call
                                  // gives 5000 once the start-up is over.
                                  EXPECT_EQ(TimerPeriodOf(MainWindow, kScanTimerId), 0u);
                                  EXPECT_STREQ(VersionText, "1.0");
                              }}});
    // Version=0.9 against the program's 1.0 is what brings up the box. Time=5 is in seconds and
    // comes out as a timer period of 5000 ms, and the two switches differ so that one mistaken for
    // the other would show.
    Start(ProfileText({PlainEntry(first), PlainEntry(second)},
                      "Time=5\nAssociationWarning=1\nHideIcon=0\nVersion=0.9\n"));
    EXPECT_TRUE(checkedInsideBox);
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(MessageBoxesShown()[0].owner, MainWindow);
    EXPECT_EQ(WidgetOfWindow(MainWindow)->windowTitle().toStdString(), "Ondrel");
    EXPECT_EQ(ListBoxRows(), (std::vector<std::string>{RowFor(first), RowFor(second)}));
    EXPECT_EQ(TimerPeriodOf(MainWindow, kScanTimerId), 5000u);
    EXPECT_TRUE(MenuItemChecked(MainWindow, IDM_ASSOCIATION_WARNING));
    EXPECT_FALSE(MenuItemChecked(MainWindow, IDM_HIDE_ICON));
}

// A write-out fails when the lock file cannot be opened: a directory stands in its place (which
// holds back the superuser too, unlike permissions).
TEST_F(MainWindowTest, AProfileThatCannotBeSavedIsToldOnceUntilASaveSucceeds) {
    Start(ProfileText({}));
    const std::string profile = UseTestDesktop().configHome + "/ondrel.ini";
    const std::string lock = profile + ".lock";
    // The list of shown boxes only grows, so the count at this point marks where this test's own
    // boxes begin.
    const std::size_t before = MessageBoxesShown().size();
    // Two answers for the two notices expected below: one for the first failure, one for the
    // failure that follows a successful save.
    ScriptMessageBoxAnswers({{IDOK, nullptr}, {IDOK, nullptr}});
    // The write succeeds even while the lock cannot be opened: it is the later write-out, during
    // Pump(), that fails. The ASSERT leaves just this lambda, not the test.
    auto change = [](const char* value) {
        ASSERT_TRUE(WritePrivateProfileString("ONDREL", "Time", value, "ondrel.ini"));
    };
    // Returns a fresh copy of the boxes shown since the start of the test, so index 0 is the first
    // notice whatever the start-up showed.
    auto boxes = [before] {
        const auto& shown = MessageBoxesShown();
        return std::vector<MessageBoxShown>(shown.begin() + static_cast<long>(before), shown.end());
    };
    ::unlink(lock.c_str());
    // mkdir fails if a lock file is still there, hence the unlink before it. That unlink's result
    // is ignored, since there may be no file to remove.
    ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0);

    change("5");
    Pump();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].owner, MainWindow);
    EXPECT_EQ(boxes()[0].text, "Ondrel could not save its list to " + profile + ": open(" + lock +
                                   "): Is a directory. The changes are kept and saved as soon as "
                                   "that is possible.");
    EXPECT_EQ(boxes()[0].caption, "Profile Not Saved");
    EXPECT_EQ(boxes()[0].flags, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));

    change("6");
    Pump();
    EXPECT_EQ(boxes().size(), 1u) << "told again while the same failure lasts";

    // With the directory gone the next write-out can open its lock. The value 7 then shows that
    // saving works again, and the success itself brings no box.
    ASSERT_EQ(::rmdir(lock.c_str()), 0);
    change("7");
    Pump();
    EXPECT_EQ(ProfileValue("ONDREL", "Time"), "7");
    EXPECT_EQ(boxes().size(), 1u);

    // Unlike the first unlink this one is asserted: the successful save has left a lock file
    // behind, which must go before a directory can take its name.
    ASSERT_EQ(::unlink(lock.c_str()), 0);
    ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0);
    change("8");
    Pump();
    EXPECT_EQ(boxes().size(), 2u) << "a failure after a success is told again";
    // Clears the way for a last successful save, so that no unsaved change is left over when the
    // session ends.
    ASSERT_EQ(::rmdir(lock.c_str()), 0);
    change("9");
    Pump();
    EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(MainWindowTest, AFailedSaveInsideAModalLoopIsToldOnlyOnceTheLoopEnds) {
    Start(ProfileText({}));
    const std::string lock = UseTestDesktop().configHome + "/ondrel.ini.lock";
    ::unlink(lock.c_str());
    ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0);
    const std::size_t before = MessageBoxesShown().size();
    // The change is made while a box is open; its loop writes out, and the write-out fails.
    ScriptMessageBoxAnswers(
        {{IDOK,
          [] { ASSERT_TRUE(WritePrivateProfileString("ONDREL", "Time", "5", "ondrel.ini")); }},
         {IDOK, nullptr}});

    // MessageBox runs its own loop and returns when the scripted answer is given. The count of
    // before + 1 afterwards is this box alone, without the notice.
    MessageBox(MainWindow, "Open while the save fails", "Ondrel", MB_OK);
    EXPECT_EQ(MessageBoxesShown().size(), before + 1)
        << "told inside the box's loop"
        << "\n"
        << ::testing::PrintToString(MessageBoxesShown());

    // Back in the main loop, the notice held back during the box is shown and takes the second
    // scripted answer.
    Pump();
    ASSERT_EQ(MessageBoxesShown().size(), before + 2)
        << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(MessageBoxesShown()[before + 1].caption, "Profile Not Saved");
    // The change is still unsaved here. Removing the directory and writing once more lets it reach
    // the file before the session ends.
    ASSERT_EQ(::rmdir(lock.c_str()), 0);
    ASSERT_TRUE(WritePrivateProfileString("ONDREL", "Time", "6", "ondrel.ini"));
    Pump();
}

TEST_F(MainWindowTest, TheMenuBarHoldsTheFourPopUpsInOrder) {
    Start(ProfileText({}));
    std::vector<std::string> popups;
    for (const MenuPopupView& popup : MenuBarOf(MainWindow)) {
        popups.push_back(popup.text);
    }
    EXPECT_EQ(popups, (std::vector<std::string>{"&File", "&Actions", "&Preferences", "&Help"}));
    // The tab parts the item's label from the key shown at its right edge; an ampersand marks the
    // letter to underline.
    EXPECT_EQ(MenuItemText(MainWindow, IDM_EDIT_SETTINGS), "&Edit File Settings...\tEnter");
}

TEST_F(MainWindowTest, DroppedFilesBecomeOneGroupAtTheTopInTheDropsOrder) {
    const std::string old = File("old.txt");
    Start(ProfileText({PlainEntry(old)}));
    const std::string a = File("a.txt");
    const std::string b = File("b.txt");
    const std::string c = File("c.txt");
    ASSERT_TRUE(DropFilesOn(MainWindow, {a, b, c}));
    Pump();
    EXPECT_EQ(ListBoxRows(),
              (std::vector<std::string>{RowFor(a), RowFor(b), RowFor(c), RowFor(old)}));
    // Row 2 is c.txt, the last file of the drop, and not the first row of the new group.
    EXPECT_EQ(SelectedRow(), 2);
    // The three dropped files form one group ahead of the entry that was there, which stays a
    // group of its own: 3 and 1, not four groups of 1.
    EXPECT_EQ(GroupSizes(), (std::vector<int>{3, 1}));
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{a, b, c, old}));
    // Each dropped file gets a section of its own, whose ToLaunch is the file itself.
    for (const std::string& path : {a, b, c}) {
        EXPECT_EQ(ProfileValue(path, "ToLaunch"), path);
    }
    EXPECT_EQ(OpenDropHandles(), 0u);
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(MainWindowTest, DroppedPathsThatCannotBeStoredAreRefusedAndLeftOut) {
    const std::string old = File("old.txt");
    // The part below the temporary folder is 120 + 1 + 140 = 261 characters long. Neither name
    // passes the 255 bytes that common Linux file systems allow, so the file can really exist and
    // is refused for the length of its whole path.
    const std::string tooLong = File(std::string(120, 'd') + "/" + std::string(140, 'f'));
    // A line break is legal in a Linux file name, but a profile holds one key and value on each
    // line.
    const std::string lineBreak = File("line\nbreak.txt");
    const std::string kept1 = File("kept1.txt");
    const std::string kept2 = File("kept2.txt");
    struct Case {
        std::vector<std::string> dropped;
        std::vector<std::string> refused;
        std::vector<std::string> rows;  // watched paths in walk order afterwards
        std::vector<int> groups;
        bool addsNothing;
    };
    // The cases share one session and build on each other: the second starts with the kept1, kept2
    // and old rows that the first leaves, and expects them unchanged. They cannot be reordered or
    // run alone.
    const Case cases[] = {
        {{kept1, tooLong, kept2}, {tooLong}, {kept1, kept2, old}, {2, 1}, false},
        {{tooLong, lineBreak}, {tooLong, lineBreak}, {kept1, kept2, old}, {2, 1}, true},
    };
    Start(ProfileText({PlainEntry(old)}));
    for (const Case& c : cases) {
        const std::string profileBefore = session_->Profile();
        const std::size_t boxesBefore = MessageBoxesShown().size();
        // One OK for each refused path, since every refusal has its own box. The loop below also
        // checks that the boxes come in the order of the drop.
        std::vector<MessageBoxAnswer> answers(c.refused.size(), MessageBoxAnswer{IDOK, {}});
        ScriptMessageBoxAnswers(answers);
        ASSERT_TRUE(DropFilesOn(MainWindow, c.dropped));
        Pump();
        ASSERT_EQ(MessageBoxesShown().size(), boxesBefore + c.refused.size())
            << ::testing::PrintToString(MessageBoxesShown());
        for (std::size_t i = 0; i < c.refused.size(); ++i) {
            const MessageBoxShown& box = MessageBoxesShown()[boxesBefore + i];
            EXPECT_EQ(box.text, "The path " + c.refused[i] + " cannot be watched");
            EXPECT_EQ(box.caption, "Invalid Path");
            EXPECT_EQ(box.flags, MB_OK | MB_ICONSTOP);
        }
        EXPECT_EQ(WatchedPaths(), c.rows);
        EXPECT_EQ(GroupSizes(), c.groups);
        EXPECT_EQ(ListedFiles(), c.rows);
        // Compares the whole text, so that even a rewrite of the list with the same paths in
        // another form would show.
        if (c.addsNothing) {
            EXPECT_EQ(session_->Profile(), profileBefore) << "a drop of only refused paths";
        }
        EXPECT_EQ(OpenDropHandles(), 0u);
    }
}

TEST_F(MainWindowTest, DoubleClickEnterAndTheMenuItemEditTheSameEntry) {
    const std::string first = File("first.txt");
    const std::string second = File("second.txt");
    Start(ProfileText({PlainEntry(first), PlainEntry(second)}));
    // This comes first because the double click also selects row 1. Enter and the menu item then
    // act on that selection.
    EXPECT_EQ(FileShownByDialogOf([] { DoubleClickListRow(1); }), second);
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(FileShownByDialogOf([] { QTest::keyClick(ListWidget(), Qt::Key_Return); }), second);
    EXPECT_EQ(FileShownByDialogOf([] { ChooseMenuItem(MainWindow, IDM_EDIT_SETTINGS); }), second);
    // Each of the three dialogs used up its callback, so none is left to fire on a later dialog.
    EXPECT_EQ(PendingDialogActions(), 0u);
}

TEST_F(MainWindowTest, DelInsAndCtrlTReachTheirCommandsWhileTheListHasTheFocus) {
    const std::string document = File("document.txt");
    Start(ProfileText({PlainEntry(document)}));
    // The click gives the list both the focus and a selected row, which the three keys below
    // depend on.
    ClickListRow(0);
    Pump();
    ASSERT_EQ(SelectedRow(), 0);

    // Answering No keeps the entry in the list, so Ctrl+T still has something to launch.
    ScriptMessageBoxAnswers({{IDNO, {}}});
    QTest::keyClick(ListWidget(), Qt::Key_Delete);
    Pump();
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(MessageBoxesShown()[0].text, "Are you sure you want to remove " + document);
    EXPECT_EQ(WatchedPaths(), (std::vector<std::string>{document}));

    ScriptOpenDialogAnswers({CancelledOpenDialog()});
    QTest::keyClick(ListWidget(), Qt::Key_Insert);
    Pump();
    ASSERT_EQ(OpenDialogRequestsMade().size(), 1u)
        << ::testing::PrintToString(OpenDialogRequestsMade());
    EXPECT_EQ(OpenDialogRequestsMade()[0].title, "Browse");

    const unsigned launchesBefore = LastLaunchRequest().count;
    QTest::keyClick(ListWidget(), Qt::Key_T, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(LastLaunchRequest().count, launchesBefore + 1);
    EXPECT_EQ(LastLaunchRequest().file, document);
    // The request count shows what the program asked for; the log shows that the started process
    // really ran. That process writes on its own time, hence the wait.
    EXPECT_EQ(WaitForRecordedLaunches(files_.PathOf("recorder.log"), 1).size(), 1u);
}

TEST_F(MainWindowTest, ACommandIdOutsideTheTableDoesNothing) {
    const std::string document = File("document.txt");
    Start(ProfileText({PlainEntry(document)}));
    const std::vector<std::string> rows = ListBoxRows();
    for (WPARAM id : {WPARAM{0}, WPARAM{101}, WPARAM{115}, WPARAM{999}, WPARAM{5000}}) {
        PostMessage(MainWindow, WM_COMMAND, id, 0);
        // The same id again with 1 in the high word of lParam (0x10000), so that the outcome
        // cannot hang on lParam being 0.
        PostMessage(MainWindow, WM_COMMAND, id, MAKELPARAM(0, 1));
    }
    Pump();
    EXPECT_TRUE(MessageBoxesShown().empty());
    EXPECT_TRUE(OpenDialogRequestsMade().empty());
    EXPECT_TRUE(HelpRequestsMade().empty());
    EXPECT_EQ(LastLaunchRequest().count, 0u);
    EXPECT_EQ(ListBoxRows(), rows);
    EXPECT_EQ(session_->Profile(), profileBefore_);
    EXPECT_TRUE(IsWindowVisible(MainWindow));
}

TEST_F(MainWindowTest, TheResizedWindowKeepsTheListOverItsClientArea) {
    Start(ProfileText({PlainEntry(File("a.txt"))}));
    for (const QSize size : {QSize(520, 300), QSize(800, 560), QSize(300, 200)}) {
        WidgetOfWindow(MainWindow)->resize(size);
        Pump();
        // geometry() is relative to the parent and rect() starts at 0,0, so equality covers
        // position as well as size. The sizes first grow and then shrink, to catch a list that
        // follows one way only.
        EXPECT_EQ(ListWidget()->geometry(), ClientWidgetOfWindow(MainWindow)->rect());
    }
}

TEST_F(MainWindowTest, TheAboutBoxShowsTheNameAndVersionAndEndsOnOkEscapeOrClose) {
    Start(ProfileText({}));
    struct Case {
        const char* how;
        std::function<void(HWND dialog)> end;
    };
    const Case cases[] = {
        {"Enter",
         [](HWND dialog) { QTest::keyClick(ControlWidget(dialog, IDOK), Qt::Key_Return); }},
        {"a click on OK", [](HWND dialog) { ClickControl(dialog, IDOK); }},
        {"Escape",
         [](HWND dialog) { QTest::keyClick(ControlWidget(dialog, IDOK), Qt::Key_Escape); }},
        {"the close button", [](HWND dialog) { WidgetOfWindow(dialog)->close(); }},
    };
    for (const Case& c : cases) {
        std::string name;
        std::string version;
        std::string caption;
        // The texts are copied before the dialog is ended, as its controls may not be read
        // afterwards. The strings are new for each case, so one case's texts cannot pass for the
        // next one's.
        WhenNextDialogOpens([&](HWND dialog) {
            name = ControlText(dialog, IDC_ABOUT_NAME);
            version = ControlText(dialog, IDC_ABOUT_VERSION);
            caption = WidgetOfWindow(dialog)->windowTitle().toStdString();
            c.end(dialog);
            LetDialogRun();
        });
        ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_ABOUT));
        Pump();
        EXPECT_EQ(name, "Ondrel") << c.how;
        EXPECT_EQ(version, "Version 1.0") << c.how;
        EXPECT_EQ(caption, "About") << c.how;
        EXPECT_EQ(PendingDialogActions(), 0u) << c.how;
        // A modal box disables its owner while it is open; each way of ending it has to enable the
        // main window again.
        EXPECT_TRUE(IsWindowEnabled(MainWindow)) << "the box ended on " << c.how;
    }
}

TEST_F(MainWindowTest, TheHelpCommandsOpenTheHelpFile) {
    Start(ProfileText({}));
    struct Case {
        UINT command;
        UINT helpCommand;
        HelpPage page;
    };
    const Case cases[] = {
        {IDM_HELP_CONTENTS, HELP_CONTENTS, HelpPage::Contents},
        {IDM_HELP_SEARCH, HELP_PARTIALKEY, HelpPage::Search},
        {IDM_HELP_ON_HELP, HELP_HELPONHELP, HelpPage::HelpOnHelp},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ChooseMenuItem(MainWindow, c.command));
        Pump();
        // Guards back(), which is undefined on an empty list. Requests pile up over the cases, so
        // the newest one belongs to the command just chosen.
        ASSERT_FALSE(HelpRequestsMade().empty());
        const HelpRequest& request = HelpRequestsMade().back();
        EXPECT_EQ(request.window, MainWindow);
        EXPECT_EQ(request.file, "ondrel.hlp");
        EXPECT_EQ(request.command, c.helpCommand);
        EXPECT_EQ(request.key, "");
        EXPECT_EQ(CurrentHelpView().page, c.page) << "command " << c.command;
    }
}

TEST_F(MainWindowTest, TheSwitchesAreToggledFromTheMenuAndSaved) {
    Start(ProfileText({}));
    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_ASSOCIATION_WARNING));
    Pump();
    EXPECT_TRUE(MenuItemChecked(MainWindow, IDM_ASSOCIATION_WARNING));
    EXPECT_EQ(ProfileValue("ONDREL", "AssociationWarning"), "1");
    // The other switch is still 0, so the first command changed its own setting and not both.
    EXPECT_EQ(ProfileValue("ONDREL", "HideIcon"), "0");
    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_HIDE_ICON));
    Pump();
    EXPECT_TRUE(MenuItemChecked(MainWindow, IDM_HIDE_ICON));
    EXPECT_EQ(ProfileValue("ONDREL", "HideIcon"), "1");
}

TEST_F(MainWindowTest, ATickOfTheScanTimerLaunchesAChangedFile) {
    const std::string document = File("document.txt");
    Start(ProfileText({PlainEntry(document)}));
    SetModifiedTime(document, kSaved + 600);
    // Fires the timer by hand instead of waiting for its period. The ASSERT also fails if the
    // start-up never set the timer.
    ASSERT_TRUE(FireTimer(MainWindow, kScanTimerId));
    Pump();
    EXPECT_EQ(LastLaunchRequest().count, 1u);
    EXPECT_EQ(ListBoxRows(), (std::vector<std::string>{RowFor(document)}));
    EXPECT_EQ(WaitForRecordedLaunches(files_.PathOf("recorder.log"), 1).size(), 1u);
}

// Adds minimizing and restoring to the fixture. The tests fire the hide timer by hand, so none of
// them waits its ten seconds.
class HideIconTest : public MainWindowTest {
  protected:
    // Writes out the whole section with Version=1.0, which matches the program, so no version box
    // comes up unanswered during the start.
    void StartWithHideIcon(bool on) {
        Start(ProfileText({}, std::string("Time=60\nAssociationWarning=0\nHideIcon=") +
                                  (on ? "1" : "0") + "\nVersion=1.0\n"));
    }
    // The state is checked after Pump(), once the window has handled the change. A failed ASSERT
    // here ends this helper, and the test itself goes on.
    void Minimize() {
        WidgetOfWindow(MainWindow)->showMinimized();
        Pump();
        ASSERT_TRUE(IsIconic(MainWindow));
    }
    void Restore() {
        WidgetOfWindow(MainWindow)->showNormal();
        Pump();
        ASSERT_FALSE(IsIconic(MainWindow));
    }
};

TEST_F(HideIconTest, TheMinimizedWindowHidesWhenTimer103Fires) {
    StartWithHideIcon(true);
    Minimize();
    EXPECT_EQ(TimerPeriodOf(MainWindow, kHideIconTimerId), 10000u);
    ASSERT_TRUE(FireTimer(MainWindow, kHideIconTimerId));
    Pump();
    EXPECT_FALSE(IsWindowVisible(MainWindow));
    EXPECT_EQ(TimerPeriodOf(MainWindow, kHideIconTimerId), 0u) << "used once";
    EXPECT_NE(TimerPeriodOf(MainWindow, kScanTimerId), 0u) << "it goes on watching";
}

TEST_F(HideIconTest, AWindowRestoredBeforeTheTimerFiresStaysAndNothingHidesLater) {
    StartWithHideIcon(true);
    Minimize();
    Restore();
    // The ASSERT holds because restoring the window leaves the timer set. It is the timer's
    // handling that must find the window no longer minimized, leave it visible and stop the timer.
    ASSERT_TRUE(FireTimer(MainWindow, kHideIconTimerId));
    Pump();
    EXPECT_TRUE(IsWindowVisible(MainWindow));
    EXPECT_EQ(TimerPeriodOf(MainWindow, kHideIconTimerId), 0u) << "no hiding can follow";
}

TEST_F(HideIconTest, WithHideIconOffMinimizingStartsNoTimer) {
    StartWithHideIcon(false);
    Minimize();
    EXPECT_EQ(TimerPeriodOf(MainWindow, kHideIconTimerId), 0u);
}

// The whole entry point: WinMain with its own loop, ended by the user.
TEST(WinMainTest, ExitAndTheCloseButtonLeaveTheProfileByteForByte) {
    TemporaryDirectory files("ondrel-winmain");
    const std::string first = MakeFileAt(files, "first.txt", kSaved);
    const std::string second = MakeFileAt(files, "second.txt", kSaved);
    const std::string profile = ProfileText({PlainEntry(first), PlainEntry(second)});
    struct Case {
        const char* how;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"Exit", [] { ChooseMenuItem(MainWindow, IDM_EXIT); }},
        {"the close button", [] { WidgetOfWindow(MainWindow)->close(); }},
    };
    RegisterResourceScript(&OndrelResources);
    // Null for the first run, then the program's own instance, as a second copy would be given it.
    HINSTANCE previous = nullptr;
    for (const Case& c : cases) {
        // Written anew for each run, so that the second does not start from whatever the first
        // left.
        WriteProfileFile(profile);
        std::size_t rowsSeen = 0;
        // WinMain blocks until the program ends, so the user's action is queued beforehand and
        // runs once an event loop is turning. The captured locals outlive it, as WinMain returns
        // within the same pass. Two rows seen there show that the list was loaded before the end
        // was asked for.
        QTimer::singleShot(0, [&] {
            rowsSeen = ListBoxRows().size();
            c.end();
        });
        // The second run is a second copy: the class is there already.
        EXPECT_EQ(WinMain(ProgramInstance(), previous, "", SW_SHOWNORMAL), 0) << c.how;
        previous = ProgramInstance();
        EXPECT_EQ(rowsSeen, 2u) << c.how;
        EXPECT_EQ(ReadProfileFile(), profile) << c.how;
        EXPECT_EQ(WatchList, nullptr) << c.how;
    }
}

// Ending from outside, as a hidden window can only be ended.
TEST_F(MainWindowTest, SigtermAndSigintCloseTheWindowAsExitDoes) {
    const std::string document = File("document.txt");
    for (int signal : {SIGTERM, SIGINT}) {
        Start(ProfileText({PlainEntry(document)}));
        // raise() returns to the test with the window still to be closed; the closing takes place
        // in the Pump() below, which then reports the end of the loop.
        std::raise(signal);
        EXPECT_FALSE(Pump()) << "the quit message ends the loop, signal " << signal;
        EXPECT_EQ(WatchList, nullptr);
        EXPECT_EQ(ReadProfileFile(), profileBefore_);
        // Ends this run before the loop starts the next one; Start() alone would build the second
        // session while the first still exists.
        session_.reset();
    }
}

}  // namespace
