// SPDX-License-Identifier: GPL-3.0-or-later
// Start at Login in the real menu: the item writes the desktop's autostart entry and removes
// it, its check mark follows the file, also one written or removed by someone else, and a
// folder that cannot be made is told in a box and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "services/desktop/autostart_entry.h"
#include "tests/support/commands_world.h"
#include "tests/support/config_home.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/program_windows.h"
#include "ui/preferences/switch_check_marks.h"
#include "ui/resource_script.h"

namespace {

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class StartAtLogin : public CommandsWorld {
  protected:
    // The autostart folder of this test alone, set after the world's own.
    void SetUp() override {
        CommandsWorld::SetUp();
        config_.emplace();
    }
    void TearDown() override {
        config_.reset();
        CommandsWorld::TearDown();
    }
    void Choose() {
        RunMainCommand(MainWindow, IDM_START_AT_LOGIN, 0);
        RunUntilIdle();
    }
    bool Checked() const { return MenuItemChecked(MainWindow, IDM_START_AT_LOGIN); }
    std::string Config() const { return config_->Path(); }
    std::string EntryPath() const { return Config() + "/autostart/ondrel.desktop"; }

    std::optional<TemporaryConfigHome> config_;
};

TEST_F(StartAtLogin, TheItemWritesTheEntryAndRemovesItAndItsMarkFollows) {
    ShowPreferenceCheckMarks(MainWindow);
    EXPECT_FALSE(Checked());
    EXPECT_EQ(MenuItemText(MainWindow, IDM_START_AT_LOGIN), "Start at &Login");
    ASSERT_EQ(AutostartEntryPath(), EntryPath());

    Choose();
    EXPECT_TRUE(Checked());
    const std::string text = FileText(EntryPath());
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nExec=ondrel --window\n"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(EntryPath() + ".new"));

    Choose();
    EXPECT_FALSE(Checked());
    EXPECT_FALSE(std::filesystem::exists(EntryPath()));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(StartAtLogin, TheMarkShowsTheFileAsItStandsAtStartUpAndAtTheChoice) {
    std::filesystem::create_directories(Config() + "/autostart");
    std::ofstream(EntryPath()) << "[Desktop Entry]\nExec=my-own-start\n";
    ShowPreferenceCheckMarks(MainWindow);
    EXPECT_TRUE(Checked());

    // Removed behind the program's back: choosing the item writes the entry again.
    std::filesystem::remove(EntryPath());
    Choose();
    EXPECT_TRUE(Checked());
    EXPECT_NE(FileText(EntryPath()).find("\nExec=ondrel --window\n"), std::string::npos);
}

TEST_F(StartAtLogin, AFolderThatCannotBeMadeIsToldAndNothingChanges) {
    // A file where the autostart folder would be.
    std::ofstream(Config() + "/autostart") << "not a folder\n";
    ScriptMessageBoxAnswers({{IDOK, nullptr}});
    Choose();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Start at Login");
    EXPECT_NE(Boxes()[0].text.find(Config() + "/autostart"), std::string::npos) << Boxes()[0].text;
    EXPECT_EQ(Boxes()[0].flags, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_FALSE(Checked());
    EXPECT_EQ(FileText(Config() + "/autostart"), "not a folder\n");
}

}  // namespace
