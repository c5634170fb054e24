// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The world of the entry commands: a main window with the program's menu and a list box like
// the program's (MainWindow and EntryListBox), the profile file in the test desktop's
// configuration directory, and real files in a directory of the test's own. The window's
// procedure runs a periodic scan for each tick of the scan timer and hands every other message
// on: the commands are called directly, as the main window's command dispatch would call them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_seam.h"
#include "platform/types.h"
#include "tests/support/config_home.h"
#include "tests/support/entry_list_box.h"
#include "tests/support/test_desktop.h"
#include "tests/support/test_files.h"
#include "tests/support/watch_list_support.h"

class CommandsWorld : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// The message boxes shown and the beeps made since the test began.
    std::vector<MessageBoxShown> Boxes() const;
    std::vector<UINT> Beeps() const;
    /// The number of ShellExecute calls since the test began.
    unsigned Launches() const;

    /// The profile file as the program left it.
    std::string ProfileText() const { return ReadProfileIn(desktop->configHome); }
    ProfileContent Profile() const { return ParseProfileContent(ProfileText()); }
    void WriteProfile(const std::string& text) const { WriteProfileIn(desktop->configHome, text); }
    /// The values of "FILES" in file order.
    std::vector<std::string> ListedFiles() const;
    bool HasSection(const std::string& name) const;

    /// Loads "FILES" of a profile made of these paths (key "0" first), as start-up does. The
    /// paths have no sections, so the entries read empty command lines.
    void LoadListOf(const std::vector<std::string>& paths) const;
    /// Adds the paths as new entries, each its own group, the first ending up in row 0.
    void AddNewEntries(const std::vector<std::string>& paths) const;

    const TestDesktop* desktop = nullptr;
    TemporaryDirectory files;

  private:
    std::size_t boxesBefore_ = 0;
    std::size_t beepsBefore_ = 0;
    unsigned launchesBefore_ = 0;
};
