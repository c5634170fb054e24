// SPDX-License-Identifier: GPL-3.0-or-later
// Drops past what 16 bits can count, on the real main window with its real profile: every file
// of the drop becomes an entry and is saved, in the drop's order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "tests/support/entry_list_box.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "ui/main_window/program_windows.h"

namespace {

TEST(DroppedFiles, ADropOf70000FilesKeepsEveryOneInItsOrder) {
    TemporaryDirectory files("ondrel-large-drop");
    const std::string old = MakeFileAt(files, "old.txt", UtcSeconds(2026, 3, 1, 10, 0, 0));
    ProgramSession session(ProfileText({PlainEntry(old)}));
    // 65,536 and more were lost when the count was a 16-bit number whose largest value was
    // also the count query. The files need not exist: each is watched for its first write.
    std::vector<std::string> dropped;
    for (int i = 0; i < 70000; ++i) {
        dropped.push_back(files.PathOf("dropped-" + std::to_string(i) + ".txt"));
    }
    ASSERT_TRUE(DropFilesOn(MainWindow, dropped));
    session.Pump();

    EXPECT_EQ(GroupSizes(), (std::vector<int>{70000, 1}));
    std::vector<std::string> expected = dropped;
    expected.push_back(old);
    EXPECT_EQ(ListedFiles(), expected);
    // Row 65,535 is a row like any other, not the 16-bit -1 that appends.
    const std::vector<std::string> rows = ListBoxRows();
    ASSERT_EQ(rows.size(), 70001u);
    for (const std::size_t row : {0u, 65534u, 65535u, 65536u, 69999u}) {
        EXPECT_TRUE(rows[row].ends_with("File: " + dropped[row])) << row << ": " << rows[row];
    }
    EXPECT_TRUE(rows.back().ends_with("File: " + old)) << rows.back();
    EXPECT_EQ(ProfileValue(dropped.back(), "ToLaunch"), dropped.back());
    EXPECT_EQ(OpenDropHandles(), 0u);
    EXPECT_TRUE(MessageBoxesShown().empty());
}

}  // namespace
