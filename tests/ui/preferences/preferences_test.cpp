// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences in section "ONDREL" of a real profile file, their check marks in the real
// menu, and the timer settings dialog run through the real dialog layer.

#include <string>
#include <vector>

#include "platform/dialog/dialog_items.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/resources.h"
#include "platform/window/user.h"
#include "scan/scan_timer.h"
#include "store/preferences.h"
#include "store/version_text.h"
#include "tests/support/commands_world.h"
#include "ui/main_window/program_windows.h"
#include "ui/preferences/preference_toggles.h"
#include "ui/preferences/run_settings_dialog.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/preferences/switch_check_marks.h"
#include "ui/resource_script.h"

namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

class Preferences : public CommandsWorld {
  protected:
    void SetUp() override {
        CommandsWorld::SetUp();
        // As the main window does before it reads the preferences.
        LoadString(nullptr, IDS_VERSION, VersionText, kVersionTextSize);
    }
    // As the start-up does: the values, then their check marks.
    static void LoadPreferencesAtStartUp() {
        LoadPreferences(MainWindow);
        ShowPreferenceCheckMarks(MainWindow);
    }
    KeyValues PreferencesSection() const {
        const ProfileContent content = Profile();
        const auto section = content.find("ONDREL");
        return section == content.end() ? KeyValues{} : section->second;
    }
};

TEST_F(Preferences, AFileWithoutTheSectionGivesTheDefaultsAndOnlyTheVersionMark) {
    WriteProfile("[FILES]\n");

    LoadPreferencesAtStartUp();

    EXPECT_EQ(ScanIntervalSeconds, 60);
    EXPECT_EQ(AssociationWarningOn, 0);
    EXPECT_EQ(HideIconOn, 0);
    EXPECT_FALSE(MenuItemChecked(MainWindow, IDM_ASSOCIATION_WARNING));
    EXPECT_FALSE(MenuItemChecked(MainWindow, IDM_HIDE_ICON));
    EXPECT_EQ(MenuItemText(MainWindow, IDM_ASSOCIATION_WARNING), "&Association Warning");
    EXPECT_EQ(MenuItemText(MainWindow, IDM_HIDE_ICON), "&Hide Icon");
    EXPECT_EQ(PreferencesSection(), (KeyValues{{"Version", "1.0"}}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Preferences, AnOtherVersionIsReportedAtEveryStartAndKept) {
    WriteProfile("[ONDREL]\nVersion=0.9\nTime=30\nAssociationWarning=1\nHideIcon=1\n");
    for (int start = 1; start <= 2; ++start) {
        ScriptMessageBoxAnswers({{IDOK, nullptr}});

        LoadPreferencesAtStartUp();

        ASSERT_EQ(Boxes().size(), static_cast<std::size_t>(start));
        const MessageBoxShown box = Boxes().back();
        EXPECT_EQ(box.owner, MainWindow);
        EXPECT_EQ(box.text, "Version Mismatch - CFG File is of different version");
        EXPECT_EQ(box.caption, "ERROR!");
        EXPECT_EQ(box.flags, MB_OK);
        EXPECT_EQ(ScanIntervalSeconds, 30);
        EXPECT_EQ(AssociationWarningOn, 1);
        EXPECT_EQ(HideIconOn, 1);
        EXPECT_TRUE(MenuItemChecked(MainWindow, IDM_ASSOCIATION_WARNING));
        EXPECT_TRUE(MenuItemChecked(MainWindow, IDM_HIDE_ICON));
        EXPECT_EQ(PreferencesSection()[0], (std::pair<std::string, std::string>{"Version", "0.9"}));
    }
}

TEST_F(Preferences, AnEmptyVersionIsReplacedSilently) {
    WriteProfile("[ONDREL]\nVersion=\nHideIcon=1\n");

    LoadPreferencesAtStartUp();

    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(PreferencesSection(), (KeyValues{{"Version", "1.0"}, {"HideIcon", "1"}}));
    EXPECT_FALSE(MenuItemChecked(MainWindow, IDM_ASSOCIATION_WARNING));
    EXPECT_TRUE(MenuItemChecked(MainWindow, IDM_HIDE_ICON));
}

TEST_F(Preferences, EachToggleFlipsItsMarkAndRewritesBothSwitches) {
    struct Step {
        void (*toggle)(HWND);
        UINT association;
        UINT hideIcon;
    };
    const std::vector<Step> steps = {
        {ToggleAssociationWarning, 1, 0},
        {ToggleHideIcon, 1, 1},
        {ToggleAssociationWarning, 0, 1},
        {ToggleHideIcon, 0, 0},
    };
    WriteProfile("[ONDREL]\nVersion=1.0\n");
    LoadPreferencesAtStartUp();
    for (const Step& step : steps) {
        step.toggle(MainWindow);
        EXPECT_EQ(AssociationWarningOn, step.association);
        EXPECT_EQ(HideIconOn, step.hideIcon);
        EXPECT_EQ(MenuItemChecked(MainWindow, IDM_ASSOCIATION_WARNING), step.association != 0);
        EXPECT_EQ(MenuItemChecked(MainWindow, IDM_HIDE_ICON), step.hideIcon != 0);
        EXPECT_EQ(MenuItemText(MainWindow, IDM_ASSOCIATION_WARNING), "&Association Warning");
        EXPECT_EQ(MenuItemText(MainWindow, IDM_HIDE_ICON), "&Hide Icon");
        EXPECT_EQ(PreferencesSection(),
                  (KeyValues{{"Version", "1.0"},
                             {"AssociationWarning", step.association ? "1" : "0"},
                             {"HideIcon", step.hideIcon ? "1" : "0"}}));
    }
}

class SettingsDialog : public Preferences {
  protected:
    void StartWith(const std::string& time) {
        WriteProfile("[ONDREL]\nVersion=1.0\nTime=" + time + "\n");
        LoadPreferencesAtStartUp();
        ASSERT_EQ(StartScanTimer(MainWindow), kScanTimerId);
    }
    // Opens the dialog, notes what it shows, types text (unless empty) and presses button.
    int RunTyping(const std::string& text, int button) {
        WhenNextDialogOpens([this, text, button](HWND dialog) {
            char shown[16] = "";
            GetDlgItemText(dialog, IDC_SETTINGS_SECONDS, shown, sizeof shown);
            shownText = shown;
            focused = FocusedDlgItem(dialog);
            if (!text.empty()) {
                TypeDlgItemText(dialog, IDC_SETTINGS_SECONDS, text);
            }
            ClickDlgItem(dialog, button);
        });
        return RunSettingsDialog(MainWindow);
    }
    std::string shownText;
    int focused = -1;
};

TEST_F(SettingsDialog, OkWritesTheNumberAndRestartsTheTimer) {
    struct Case {
        std::string typed;  // empty: the number shown is left as it is
        std::string written;
        DWORD period;  // milliseconds; a period of 0 runs at the shortest, 55
    };
    const std::vector<Case> cases = {
        {"", "45", 45000}, {"30", "30", 30000}, {"letters", "0", 55},
        {"-1", "0", 55},   {"70000", "0", 55},  {"65535", "65535", 65535000},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        StartWith("045");
        ASSERT_EQ(TimerPeriodOf(MainWindow, kScanTimerId), 45000u);

        EXPECT_EQ(RunTyping(test.typed, IDOK), IDOK);

        EXPECT_EQ(shownText, "45");
        EXPECT_EQ(focused, IDC_SETTINGS_SECONDS);
        EXPECT_EQ(PreferencesSection().back(),
                  (std::pair<std::string, std::string>{"Time", test.written}));
        EXPECT_EQ(ScanIntervalSeconds, static_cast<UINT>(std::stoul(test.written)));
        EXPECT_EQ(TimerPeriodOf(MainWindow, kScanTimerId), test.period);
        StopScanTimer(MainWindow);
    }
}

TEST_F(SettingsDialog, CancelAndEnterWriteNothingAndLeaveTheTimer) {
    StartWith("045");
    const std::string before = ProfileText();
    EXPECT_EQ(RunTyping("30", IDCANCEL), IDCANCEL);
    // Enter presses the default button, which is Cancel.
    WhenNextDialogOpens([](HWND dialog) {
        TypeDlgItemText(dialog, IDC_SETTINGS_SECONDS, "20");
        PressDialogKey(dialog, VK_RETURN);
    });
    EXPECT_EQ(RunSettingsDialog(MainWindow), IDCANCEL);

    EXPECT_EQ(ProfileText(), before);
    EXPECT_EQ(TimerPeriodOf(MainWindow, kScanTimerId), 45000u);
    EXPECT_EQ(ScanIntervalSeconds, 45) << "opening the dialog took the number from the file";
}

// The text needs a line more in the desktop's font than its box was made for: it shows whole,
// and the field and the buttons stand below it inside the dialog.
TEST_F(SettingsDialog, TheWholeTextShowsAboveTheFieldAndTheButtons) {
    StartWith("60");
    PixelRect text{}, field{}, ok{}, cancel{}, client{};
    BOOL textShowsAll = FALSE;
    WhenNextDialogOpens([&](HWND dialog) {
        text = DlgItemPlace(dialog, IDC_SETTINGS_TEXT);
        field = DlgItemPlace(dialog, IDC_SETTINGS_SECONDS);
        ok = DlgItemPlace(dialog, IDOK);
        cancel = DlgItemPlace(dialog, IDCANCEL);
        client = DialogClientPlace(dialog);
        textShowsAll = DlgItemShowsWholeText(dialog, IDC_SETTINGS_TEXT);
        ClickDlgItem(dialog, IDCANCEL);
    });
    RunSettingsDialog(MainWindow);
    EXPECT_TRUE(textShowsAll);
    EXPECT_LE(text.y + text.height, field.y);
    EXPECT_LE(field.y + field.height, ok.y);
    EXPECT_EQ(cancel.y, ok.y);
    EXPECT_LE(ok.y + ok.height, client.height);
}

TEST_F(SettingsDialog, ReopeningShowsTheNumberFromTheFile) {
    StartWith("60");
    RunTyping("25", IDOK);
    RunTyping("", IDCANCEL);
    EXPECT_EQ(shownText, "25");

    WritePrivateProfileString("ONDREL", "Time", "99", "ondrel.ini");
    RunTyping("", IDCANCEL);
    EXPECT_EQ(shownText, "99");
    EXPECT_EQ(ScanIntervalSeconds, 99);
}

TEST_F(SettingsDialog, ATemplateThatCannotBeFoundIsReported) {
    StartWith("60");
    const ResourceScript empty{};
    RegisterResourceScript(&empty);
    ScriptMessageBoxAnswers({{IDOK, nullptr}});

    EXPECT_EQ(RunSettingsDialog(MainWindow), -1);

    RegisterResourceScript(&OndrelResources);
    ASSERT_EQ(Boxes().size(), 1u);
    const MessageBoxShown box = Boxes()[0];
    EXPECT_EQ(box.owner, MainWindow);
    EXPECT_EQ(box.text, "SETTINGS");
    EXPECT_EQ(box.caption, " Cannot Create Dialog Box");
    EXPECT_EQ(box.flags, MB_SYSTEMMODAL);
    EXPECT_EQ(TimerPeriodOf(MainWindow, kScanTimerId), 60000u);
}

}  // namespace
