// SPDX-License-Identifier: GPL-3.0-or-later
// Pause Watching as a user meets it: the real program started with a prepared profile, its
// real menu, real files changed while it is paused, the scan timer fired and notices settled
// through the test seam, and the launches counted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "platform/testing/file_notice_seam.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "scan/scan_timer.h"
#include "store/preferences.h"
#include "tests/support/entry_list_box.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);
const std::string kPreferences = "Time=60\nVersion=1.0\n";

class PauseWatching : public testing::Test {
  protected:
    void TearDown() override {
        session_.reset();
        WatchingPausedOn = 0;
        InstantReactionOn = 0;
    }

    void Start(const std::vector<std::string>& paths, const std::string& preferences) {
        std::vector<EntrySectionKeys> entries;
        for (const std::string& path : paths) {
            entries.push_back(PlainEntry(path));
        }
        session_ = std::make_unique<ProgramSession>(ProfileText(entries, preferences));
    }
    void Pump() { session_->Pump(); }
    void Choose(UINT command) {
        ASSERT_TRUE(ChooseMenuItem(MainWindow, command));
        Pump();
    }
    void Pass() {
        ASSERT_TRUE(FireTimer(MainWindow, kScanTimerId));
        Pump();
    }
    void NoticeSettles(const std::string& path) {
        InjectFileNotice(path);
        EndSettleTimes();
        Pump();
    }

    static unsigned Starts() { return LastLaunchRequest().count; }
    static std::string Title() { return WidgetOfWindow(MainWindow)->windowTitle().toStdString(); }

    TemporaryDirectory files_{"ondrel-pause"};
    std::unique_ptr<ProgramSession> session_;
};

TEST_F(PauseWatching, IsTheLastCheckedItemOfPreferencesAndTheTitleSaysWhenItIsOn) {
    const std::string watched = MakeFileAt(files_, "a.txt", kSaved);
    Start({watched}, kPreferences);
    std::vector<std::string> items;
    for (const MenuPopupView& popup : MenuBarOf(MainWindow)) {
        if (popup.text == "&Preferences") {
            for (const MenuItemView& item : popup.items) {
                items.push_back(item.text);
            }
        }
    }
    // The last of the switches kept in the profile; Start at Login, kept as a file, follows.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[items.size() - 2], "&Pause Watching");
    EXPECT_EQ(items.back(), "Start at &Login");
    EXPECT_FALSE(MenuItemChecked(MainWindow, IDM_PAUSE_WATCHING));
    EXPECT_EQ(Title(), "Ondrel");

    Choose(IDM_PAUSE_WATCHING);
    EXPECT_TRUE(MenuItemChecked(MainWindow, IDM_PAUSE_WATCHING));
    EXPECT_EQ(Title(), "Ondrel - Paused");
    EXPECT_EQ(ReadProfileFile(),
              ProfileText({PlainEntry(watched)}, "Time=60\nVersion=1.0\nPaused=1\n"));

    Choose(IDM_PAUSE_WATCHING);
    EXPECT_FALSE(MenuItemChecked(MainWindow, IDM_PAUSE_WATCHING));
    EXPECT_EQ(Title(), "Ondrel");
    EXPECT_EQ(ReadProfileFile(), ProfileText({PlainEntry(watched)}, kPreferences))
        << "the key is gone again, and the unchanged file saved nothing";
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(PauseWatching, AChangeWhilePausedLaunchesNothingAndTakesItsStampOnResume) {
    const std::string changed = MakeFileAt(files_, "changed.txt", kSaved);
    const std::string unchanged = MakeFileAt(files_, "unchanged.txt", kSaved);
    Start({changed, unchanged}, "Time=60\nVersion=1.0\nInstant=1\n");
    const std::string rowBefore = ListBoxRows()[0];
    Choose(IDM_PAUSE_WATCHING);

    SetModifiedTime(changed, kSaved + 30);
    NoticeSettles(changed);
    Pass();
    EXPECT_EQ(Starts(), 0u);
    EXPECT_EQ(ListBoxRows()[0], rowBefore);
    EXPECT_EQ(ProfileValue(changed, "Date/Time"), "<missing>") << "no stamp changes";

    Choose(IDM_PAUSE_WATCHING);
    EXPECT_EQ(Starts(), 0u) << "resuming launches nothing";
    EXPECT_EQ(ListBoxRows()[0], RowFor(changed));
    EXPECT_EQ(ProfileValue(changed, "Date/Time").substr(11), "10:00:30");
    EXPECT_EQ(ProfileValue(unchanged, "Date/Time"), "<missing>") << "saved only where it differs";
    Pass();
    NoticeSettles(changed);
    EXPECT_EQ(Starts(), 0u) << "the change was taken on resume";

    SetModifiedTime(changed, kSaved + 60);
    Pass();
    EXPECT_EQ(Starts(), 1u) << "resumed, a change launches again";
}

TEST_F(PauseWatching, TestEntryStillLaunchesWhilePaused) {
    const std::string watched = MakeFileAt(files_, "a.txt", kSaved);
    Start({watched}, "Time=60\nVersion=1.0\nPaused=1\n");
    ClickListRow(0);

    Choose(IDM_TEST_ENTRY);

    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(LastLaunchRequest().file, watched);
}

TEST_F(PauseWatching, APausedProfileStartsPausedAndOnlyItsResumeTakesTheChange) {
    const std::string watched = MakeFileAt(files_, "a.txt", kSaved);
    Start({watched}, "Time=60\nVersion=1.0\nPaused=1\n");
    EXPECT_TRUE(MenuItemChecked(MainWindow, IDM_PAUSE_WATCHING));
    EXPECT_EQ(Title(), "Ondrel - Paused");

    SetModifiedTime(watched, kSaved + 30);
    Pass();
    EXPECT_EQ(Starts(), 0u);

    Choose(IDM_PAUSE_WATCHING);
    EXPECT_EQ(Starts(), 0u);
    EXPECT_EQ(ProfileValue(watched, "Date/Time").substr(11), "10:00:30");
    EXPECT_EQ(ProfileValue("ONDREL", "Paused"), "<missing>");
    EXPECT_EQ(Title(), "Ondrel");
}

// Any value but 0 pauses, as the other switches read; a value that is no number reads as 0.
TEST_F(PauseWatching, TheKeyIsReadAsTheOtherSwitchesAre) {
    const struct {
        std::string line;
        bool paused;
    } cases[] = {{"", false},
                 {"Paused=0\n", false},
                 {"Paused=1\n", true},
                 {"Paused=7\n", true},
                 {"Paused=yes\n", false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.line);
        const std::string watched = MakeFileAt(files_, "a.txt", kSaved);
        Start({watched}, kPreferences + each.line);
        EXPECT_EQ(WatchingPausedOn != 0, each.paused);
        EXPECT_EQ(MenuItemChecked(MainWindow, IDM_PAUSE_WATCHING), each.paused);
        EXPECT_EQ(Title(), each.paused ? "Ondrel - Paused" : "Ondrel");
        EXPECT_EQ(ReadProfileFile(), ProfileText({PlainEntry(watched)}, kPreferences + each.line))
            << "starting writes nothing";
        session_.reset();
        WatchingPausedOn = 0;
    }
}

}  // namespace
