// SPDX-License-Identifier: GPL-3.0-or-later
// "Only when the content changed" in the change scan, over real files, a real profile file and
// real starts of the recorder program.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/content_print.h"
#include "core/content_prints.h"
#include "core/stamp_text.h"
#include "core/watch_entry.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "scan/change_scan.h"
#include "store/preferences.h"
#include "tests/support/config_home.h"
#include "tests/support/program_windows_fixture.h"
#include "tests/support/recorder_entries.h"
#include "tests/support/recorder_log.h"
#include "tests/support/test_desktop.h"
#include "tests/support/test_files.h"
#include "tests/support/unprivileged.h"
#include "tests/support/watch_list_support.h"
#include "ui/main_window/entry_tips.h"
#include "ui/main_window/program_windows.h"

namespace {

// Checks when a scan starts the recorder for entries that have contentOnly set. WatchContent
// writes the files and gives each entry the fingerprint of its first content; a test then changes
// a file's time, content or mode and calls ScanWatchList. The results are read from the number of
// starts, the fingerprints the entries hold and the profile on disk.
const std::int64_t kLoaded = UtcSeconds(2024, 5, 1, 10, 0, 0);
// A stamp keeps its time to two seconds, so an even second comes back unchanged and can be
// compared exactly.
const std::int64_t kTouched = UtcSeconds(2024, 5, 1, 10, 7, 30);
const std::int64_t kRewritten = UtcSeconds(2024, 5, 1, 10, 9, 0);

class ContentScanTest : public testing::Test {
  protected:
    void SetUp() override {
        SetRecorderLog(log_);
        AssociationWarningOn = 0;
        ScriptAnswersWithSpares();
    }

    // Entries for the names (a name twice: two entries of one path), the switch on, each
    // holding the fingerprint of the file's first content.
    std::vector<WatchEntry*> WatchContent(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            paths.push_back(scratch_.WriteFile(name, "first\n"));
            // Writing a file sets its time to now, so the time has to be set after the write.
            SetModifiedTime(paths.back(), kLoaded);
        }
        std::vector<WatchEntry*> entries = WatchStartingRecorder(paths, names);
        for (WatchEntry* entry : entries) {
            entry->contentOnly = true;
            // Without a held fingerprint a first reading counts as new content, and a mere touch
            // would launch.
            HoldContentPrint(*entry, PrintOf(entry->watchedPath));
        }
        return entries;
    }

    static ContentDigest PrintOf(const std::string& path) {
        const DigestReading reading = DigestFileContent(path.c_str(), 20'000, nullptr);
        EXPECT_EQ(reading.answer, DigestAnswer::kRead) << path;
        return reading.digest;
    }

    std::string Rewrite(const std::string& name, const std::string& content,
                        std::int64_t time) const {
        const std::string path = scratch_.WriteFile(name, content);
        SetModifiedTime(path, time);
        return path;
    }

    static unsigned Starts() { return LastLaunchRequest().count; }

    // Reads the profile from disk on each call, so it shows what the scan saved and not what the
    // entry holds in memory. The fallback text tells an absent key from one with an empty value.
    std::string SectionValue(const WatchEntry& entry, const std::string& wanted) const {
        ::ProfileContent content = ParseProfileContent(ReadProfileIn(UseTestDesktop().configHome));
        for (const auto& [key, value] : content[entry.watchedPath]) {
            if (key == wanted) {
                return value;
            }
        }
        return "<missing>";
    }

    const TestDesktop& desktop_ = UseTestDesktop();
    // Members are built in this order and destroyed in reverse. The log's path comes from the
    // scratch directory, which therefore has to stay above it.
    TemporaryDirectory scratch_{"ondrel-content"};
    std::string log_ = scratch_.PathOf("recorder.log");
    ProgramWindows windows_;
    WatchListGuard list_;
};

// Two entries of one path share a section but not a fingerprint: a new content launches each.
TEST_F(ContentScanTest, SameContentLaunchesNothingAndANewOneLaunchesEachEntryOfThePath) {
    const std::vector<WatchEntry*> entries = WatchContent({"page.html", "page.html"});
    SetModifiedTime(entries[0]->watchedPath, kTouched);
    ScanWatchList(MainWindow, FALSE);
    EXPECT_EQ(Starts(), 0u) << "a touch";
    EXPECT_EQ(entries[0]->stamp.time, kTouched);
    EXPECT_EQ(entries[1]->stamp.time, kTouched);
    // The new time is saved although nothing was launched.
    EXPECT_EQ(SectionValue(*entries[0], "Date/Time"), FormatStampText(*entries[0]));

    const std::string path = Rewrite("page.html", "second\n", kRewritten);
    ScanWatchList(MainWindow, FALSE);
    EXPECT_EQ(Starts(), 2u);
    // The recorder is a process of its own and may write its log after the scan has returned, so
    // its names are waited for.
    EXPECT_EQ(WaitForLaunchedNames(log_, 2), (std::vector<std::string>{"page.html", "page.html"}));
    const ContentDigest second = PrintOf(path);
    for (const WatchEntry* entry : entries) {
        ASSERT_NE(HeldContentPrint(*entry), nullptr);
        EXPECT_EQ(*HeldContentPrint(*entry), second);
    }
    EXPECT_EQ(SectionValue(*entries[0], "Content"), ContentPrintText(second));
    EXPECT_EQ(SectionValue(*entries[0], "ContentOnly"), "1");
}

TEST_F(ContentScanTest, AFileThatCannotBeReadLaunchesAndItsTipSaysWhy) {
    // Root can read a file whatever its mode, so mode 0 would deny nothing; the test then has to
    // pass as an ordinary user instead.
    if (RunningAsRoot()) {
        EXPECT_TRUE(PassesAsUnprivilegedUser());
        return;
    }
    const std::vector<WatchEntry*> entries = WatchContent({"secret.txt"});
    ASSERT_EQ(chmod(entries[0]->watchedPath, 0), 0);
    // The owner may set the time even with mode 0, so the scan sees a newer stamp on a file it
    // cannot open.
    SetModifiedTime(entries[0]->watchedPath, kTouched);
    ScanWatchList(MainWindow, FALSE);
    EXPECT_EQ(Starts(), 1u);
    // The old fingerprint is dropped, so the next successful reading counts as new content even if
    // the file is the same as before.
    EXPECT_EQ(HeldContentPrint(*entries[0]), nullptr);
    EXPECT_EQ(SectionValue(*entries[0], "Content"), "<missing>");
    const std::string tip = EntryRowTip(0);
    EXPECT_NE(tip.find("(content not read: Permission denied)"), std::string::npos) << tip;
    chmod(entries[0]->watchedPath, 0644);
}

}  // namespace
