// SPDX-License-Identifier: GPL-3.0-or-later
// The program started with a watched file on the project's slow file system that does not
// answer: the start-up does not wait for it beyond the deadline, its row says so, its first
// answer becomes its stamp, and the program still ends on SIGTERM.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/stamp_text.h"
#include "core/watch_list.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "scan/change_scan.h"
#include "scan/entry_watch_state.h"
#include "tests/support/entry_list_box.h"
#include "tests/support/program_session.h"
#include "tests/support/recorder_log.h"
#include "tests/support/slow_mount.h"
#include "tests/support/test_files.h"
#include "ui/entry_commands/insert_group.h"
#include "ui/main_window/program_windows.h"

namespace {

const std::int64_t kWritten = UtcSeconds(2024, 5, 1, 10, 0, 0);
const std::int64_t kChangedDuringHang = UtcSeconds(2024, 5, 1, 10, 7, 30);
const std::int64_t kChangedLater = UtcSeconds(2024, 5, 1, 11, 0, 0);
constexpr const char* kAnswering = "answering/file.txt";
constexpr const char* kHung = "hung/file.txt";

class SlowMountStart : public testing::Test {
  protected:
    void SetUp() override {
        if (!mount_.Mounted()) {
            GTEST_SKIP() << mount_.Failure();
        }
        SetRecorderLog(files_.PathOf("recorder.log"));
        for (const char* name : {kAnswering, kHung}) {
            std::filesystem::create_directories(
                std::filesystem::path(mount_.BackingPath(name)).parent_path());
            std::ofstream(mount_.BackingPath(name)) << "first\n";
            SetModifiedTime(mount_.BackingPath(name), kWritten);
        }
        mount_.Hang(kHung);
        profile_ = ProfileText({RecorderEntry(kAnswering), RecorderEntry(kHung)});
        session_ = std::make_unique<ProgramSession>(profile_);
    }
    void TearDown() override {
        session_.reset();
        if (mount_.Mounted()) {
            mount_.Release(kHung);
            EXPECT_TRUE(WaitUntilNoRequestIsOut());
        }
    }

    // The entry of the file on the mount, starting the recorder (the mirror opens no files).
    EntrySectionKeys RecorderEntry(const char* name) const {
        EntrySectionKeys keys = PlainEntry(mount_.MountPath(name));
        keys.commandLine = RecorderProgram() + " " + name;
        keys.workDir = files_.Path();
        return keys;
    }

    unsigned Starts() const { return LastLaunchRequest().count; }

    TemporaryDirectory files_{"ondrel-slow-start"};
    SlowMount mount_{ONDREL_SLOW_FS_PATH, std::chrono::microseconds{0}};
    std::string profile_;
    std::unique_ptr<ProgramSession> session_;
};

TEST_F(SlowMountStart, AHungFileShowsNotAnsweringAndTakesItsFirstAnswerAsItsStamp) {
    const std::vector<std::string> rows = ListBoxRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], FormatListLine(*FindEntryByIndex(0)));
    EXPECT_TRUE(rows[0].starts_with("  05/01/2024")) << rows[0];
    EXPECT_EQ(rows[1], "  Not Answering               File: " + mount_.MountPath(kHung));
    EXPECT_TRUE(EntryWatchWay(*FindEntryByIndex(1)).starts_with("not answering since "))
        << EntryWatchWay(*FindEntryByIndex(1));
    EXPECT_EQ(EntryWatchWay(*FindEntryByIndex(0)), "every 60 s");
    const unsigned startsAtStart = Starts();

    // Changed while it hangs, then answering: its first answer is its stamp, and nothing is
    // launched, as for a change made before the program started.
    SetModifiedTime(mount_.BackingPath(kHung), kChangedDuringHang);
    mount_.Release(kHung);
    ASSERT_TRUE(WaitUntilNoRequestIsOut());
    ScanWatchList(MainWindow, FALSE);
    EXPECT_EQ(Starts(), startsAtStart);
    EXPECT_EQ(FindEntryByIndex(1)->stamp.time, kChangedDuringHang);
    EXPECT_TRUE(ListBoxRows()[1].starts_with("  05/01/2024     10:07:30")) << ListBoxRows()[1];
    EXPECT_EQ(EntryWatchWay(*FindEntryByIndex(1)), "every 60 s") << "answering again";

    // From then on it is compared as any other.
    SetModifiedTime(mount_.BackingPath(kHung), kChangedLater);
    ScanWatchList(MainWindow, FALSE);
    EXPECT_EQ(Starts(), startsAtStart + 1);
}

TEST_F(SlowMountStart, AFileAddedFromAHungFolderShowsNotAnswering) {
    const std::string added = mount_.MountPath("hung/added.txt");  // held up with its folder
    std::ofstream(mount_.BackingPath("hung/added.txt")) << "added\n";

    ASSERT_TRUE(AddWatchFile(MainWindow, added.c_str(), TRUE));

    EXPECT_EQ(ListBoxRows()[0], "  Not Answering               File: " + added);
    EXPECT_TRUE(FindEntryByIndex(0)->awaitingAnswer);
    EXPECT_EQ(ProfileValue("FILES", "0"), added);
}

TEST_F(SlowMountStart, SigtermSavesAndEndsTheProgramWhileARequestIsHeld) {
    ASSERT_TRUE(mount_.Holding(kHung));
    std::raise(SIGTERM);
    EXPECT_FALSE(session_->Pump()) << "the quit message ends the loop";
    EXPECT_EQ(WatchList, nullptr);
    EXPECT_EQ(ReadProfileFile(), profile_);
    EXPECT_EQ(Starts(), 0u);
}

}  // namespace
