// SPDX-License-Identifier: GPL-3.0-or-later
// The Launch Options dialog as a user meets it: chosen from the Actions menu for the selected
// entry of the real program, worked with real clicks and key presses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/content_prints.h"
#include "core/watch_list.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "tests/support/dialog_hands.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

// Opens the dialog in a running program, works its controls and then looks at both the entry in
// memory and its section in the profile. Start launches the session, with extra keys slipped into
// the section where a test needs them, and OpenOptions runs a callback while the dialog is up.
// Checks on the entry follow once the dialog has closed. A setting at its default has no key in
// the section, which ProfileValue reports as "<missing>".
const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);

class LaunchOptionsTest : public testing::Test {
  protected:
    void Start(const std::string& extraKeys = "") {
        watched_ = MakeFileAt(files_, "build.txt", kSaved);
        std::string profile = ProfileText({PlainEntry(watched_)});
        // "Track=1\n" is 8 characters long, so the keys go in on the line after it, inside the
        // entry's section. The profile text must contain that line, since npos + 8 would wrap
        // round to 7. The keys must end in a newline, or the last one would run into the line that
        // follows.
        profile.insert(profile.find("Track=1\n") + 8, extraKeys);
        session_ = std::make_unique<ProgramSession>(profile);
    }

    // Chooses Launch Options with row 0 selected and runs the action inside the dialog.
    void OpenOptions(const std::function<void(HWND)>& action) {
        ClickListRow(0);
        session_->Pump();
        bool ran = false;
        // Registered before the menu item is chosen, because the action has to run while the
        // dialog is open. The lambda holds references to locals, so it must have run by the time
        // this method returns.
        WhenNextDialogOpens([&](HWND dialog) {
            ran = true;
            action(dialog);
        });
        ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_LAUNCH_OPTIONS));
        session_->Pump();
        // Without this check a dialog that never opened would skip the action's expectations, and
        // the test could pass.
        EXPECT_TRUE(ran) << "the dialog did not open";
    }

    // Looks the entry up anew on each call, so a test sees the current values after each dialog.
    // The entry at index 0 must exist, as the pointer is not checked.
    static const WatchEntry& Entry() { return *FindEntryByIndex(0); }

    TemporaryDirectory files_{"ondrel-options"};
    std::string watched_;
    std::unique_ptr<ProgramSession> session_;
};

TEST_F(LaunchOptionsTest, OkKeepsThePolicyAndTheGraceInTheEntryAndItsSection) {
    Start();
    OpenOptions([&](HWND dialog) {
        EXPECT_EQ(WidgetOfWindow(dialog)->windowTitle().toStdString(), "Launch Options");
        EXPECT_EQ(ControlText(dialog, IDC_OPTIONS_FILE), watched_);
        EXPECT_EQ(ChosenItem(dialog, IDC_BUSY_POLICY), 0);
        EXPECT_EQ(ControlText(dialog, IDC_GRACE_SECONDS), "5");
        EXPECT_EQ(FocusedDlgItem(dialog), IDC_BUSY_POLICY) << "the first tab stop";
        // Two steps down from item 0 choose item 2. The item's index is also the number in the
        // profile: item 2 is kRestart in the entry and Busy=2 in the section.
        PressOnControl(dialog, IDC_BUSY_POLICY, Qt::Key_Down);
        PressOnControl(dialog, IDC_BUSY_POLICY, Qt::Key_Down);
        TypeIntoControl(dialog, IDC_GRACE_SECONDS, "30");
        ClickControl(dialog, IDOK);
    });
    EXPECT_EQ(Entry().busy, BusyPolicy::kRestart);
    EXPECT_EQ(Entry().graceSeconds, 30);
    EXPECT_EQ(ProfileValue(watched_, "Busy"), "2");
    EXPECT_EQ(ProfileValue(watched_, "Grace"), "30");

    // Set back to the defaults, the section is the six keys again.
    OpenOptions([&](HWND dialog) {
        // The second opening must show what the first one saved, before it is changed back.
        EXPECT_EQ(ChosenItem(dialog, IDC_BUSY_POLICY), 2);
        PressOnControl(dialog, IDC_BUSY_POLICY, Qt::Key_Home);
        TypeIntoControl(dialog, IDC_GRACE_SECONDS, "5");
        ClickControl(dialog, IDOK);
    });
    // Item 0 and 5 seconds are the defaults, so both keys go from the section instead of being
    // written as Busy=0 and Grace=5.
    EXPECT_EQ(ProfileValue(watched_, "Busy"), "<missing>");
    EXPECT_EQ(ProfileValue(watched_, "Grace"), "<missing>");
    EXPECT_EQ(Entry().busy, BusyPolicy::kStartAnother);
}

TEST_F(LaunchOptionsTest, AGraceThatIsNoNumberIsRefusedAndCancelKeepsEverything) {
    Start("Busy=3\nGrace=700\n");
    // The limit applies to the value in memory: 700 becomes 600 there, while the profile keeps
    // 700, as the end of the test shows.
    EXPECT_EQ(Entry().graceSeconds, 600) << "held at the most";
    OpenOptions([&](HWND dialog) {
        EXPECT_EQ(ChosenItem(dialog, IDC_BUSY_POLICY), 3);
        EXPECT_EQ(ControlText(dialog, IDC_GRACE_SECONDS), "600");
        // One text that is no number, one number just past the upper limit, and an empty field.
        for (const std::string typed : {"soon", "601", ""}) {
            TypeIntoControl(dialog, IDC_GRACE_SECONDS, typed);
            // Each refusal brings up one message box, so one answer is scripted before each press
            // of OK.
            ScriptMessageBoxAnswers({{IDOK, {}}});
            ClickControl(dialog, IDOK);
            ASSERT_FALSE(MessageBoxesShown().empty()) << "\"" << typed << "\"";
            EXPECT_EQ(MessageBoxesShown().back().caption, "Launch Options");
            EXPECT_NE(MessageBoxesShown().back().text.find("whole number from 0 to 600"),
                      std::string::npos)
                << MessageBoxesShown().back().text;
            EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays open";
        }
        // The policy is changed from 3 to 0 just before Cancel, so that finding kSkip afterwards
        // proves that the change was dropped.
        PressOnControl(dialog, IDC_BUSY_POLICY, Qt::Key_Home);
        ClickControl(dialog, IDCANCEL);
    });
    // One box for each refused text; Cancel adds none, although the field is still empty.
    EXPECT_EQ(MessageBoxesShown().size(), 3u);
    EXPECT_EQ(Entry().busy, BusyPolicy::kSkip);
    EXPECT_EQ(ProfileValue(watched_, "Busy"), "3");
    EXPECT_EQ(ProfileValue(watched_, "Grace"), "700") << "left as the user wrote it";
}

TEST_F(LaunchOptionsTest, TheContentSwitchIsKeptAndOffDropsTheFingerprint) {
    Start(
        "ContentOnly=1\nContent="
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n");
    EXPECT_TRUE(Entry().contentOnly);
    // The fingerprint must be held at the start, or its absence after the switch is turned off
    // would prove nothing.
    EXPECT_NE(HeldContentPrint(Entry()), nullptr);
    OpenOptions([&](HWND dialog) {
        EXPECT_EQ(ControlText(dialog, IDC_CONTENT_ONLY), "&Only when the content changed");
        EXPECT_TRUE(ControlChecked(dialog, IDC_CONTENT_ONLY));
        // A click turns the box over, so here it goes from on to off.
        ClickControl(dialog, IDC_CONTENT_ONLY);
        ClickControl(dialog, IDOK);
    });
    EXPECT_FALSE(Entry().contentOnly);
    EXPECT_EQ(HeldContentPrint(Entry()), nullptr);
    EXPECT_EQ(ProfileValue(watched_, "ContentOnly"), "<missing>");
    EXPECT_EQ(ProfileValue(watched_, "Content"), "<missing>");

    OpenOptions([&](HWND dialog) {
        EXPECT_FALSE(ControlChecked(dialog, IDC_CONTENT_ONLY));
        ClickControl(dialog, IDC_CONTENT_ONLY);
        ClickControl(dialog, IDOK);
    });
    EXPECT_TRUE(Entry().contentOnly);
    EXPECT_EQ(ProfileValue(watched_, "ContentOnly"), "1");
    // Turning the switch on saves only the switch. The earlier fingerprint does not come back.
    EXPECT_EQ(ProfileValue(watched_, "Content"), "<missing>") << "nothing was read yet";
}

TEST_F(LaunchOptionsTest, WithNoRowSelectedItSaysSo) {
    Start();
    // In Win32, LB_SETCURSEL with -1 clears the selection.
    SendMessage(EntryListBox, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // A message box is expected in place of the dialog, so this test scripts an answer and does
    // not go through OpenOptions, which would select row 0 first.
    ScriptMessageBoxAnswers({{IDOK, {}}});
    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_LAUNCH_OPTIONS));
    session_->Pump();
    ASSERT_EQ(MessageBoxesShown().size(), 1u);
    EXPECT_EQ(MessageBoxesShown()[0].text, "No file selected!");
}

}  // namespace
