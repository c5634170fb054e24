// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up load from a real profile file into the real list box.

#include <string>
#include <vector>

#include "core/stamp_text.h"
#include "core/watch_list.h"
#include "platform/testing/file_read_seam.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "scan/scan_timer.h"
#include "services/watching/local_look_ups.h"
#include "store/entry_sections.h"
#include "tests/support/commands_world.h"
#include "ui/entry_commands/remove_entries.h"
#include "ui/main_window/load_watch_list.h"
#include "ui/main_window/program_windows.h"

namespace {

using LoadList = CommandsWorld;
using Paths = std::vector<std::string>;

TEST_F(LoadList, WithoutFilesTheListIsEmptyAndNothingIsWritten) {
    WriteProfile("[ONDREL]\nVersion=1.0\n");
    const std::string before = ProfileText();

    LoadWatchList(MainWindow);

    EXPECT_EQ(WatchList, nullptr);
    EXPECT_TRUE(ListBoxRows().empty());
    EXPECT_EQ(SelectedRow(), LB_ERR);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ProfileText(), before);
}

TEST_F(LoadList, ThreePathsKeepTheirOrderAndRowZeroIsSelected) {
    const Paths paths = {files.WriteFile("a.txt"), files.PathOf("missing.txt"),
                         files.WriteFile("c.txt")};
    LoadListOf(paths);

    EXPECT_EQ(WatchedPaths(), paths);
    const std::vector<std::string> rows = ListBoxRows();
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EXPECT_TRUE(rows[row].ends_with("File: " + paths[row])) << rows[row];
    }
    EXPECT_TRUE(rows[1].starts_with("  File Does Not Exist")) << "and no message";
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(LoadList, AGapEndsTheList) {
    const Paths paths = {files.WriteFile("a.txt"), files.WriteFile("b.txt"),
                         files.WriteFile("d.txt")};
    WriteProfile("[FILES]\n0=" + paths[0] + "\n1=" + paths[1] + "\n3=" + paths[2] + "\n");

    LoadWatchList(MainWindow);

    EXPECT_EQ(WatchedPaths(), (Paths{paths[0], paths[1]}));
    EXPECT_EQ(ListBoxRows().size(), 2u);
}

TEST_F(LoadList, OnePathListedTwiceGivesTwoEntriesThatShareItsSection) {
    const std::string path = files.WriteFile("twice.txt");
    WriteProfile("[FILES]\n0=" + path + "\n1=" + path + "\n[" + path +
                 "]\nToLaunch=/usr/bin/true " + path + "\nRunMode=1\n");

    LoadWatchList(MainWindow);

    ASSERT_EQ(WatchedPaths(), (Paths{path, path}));
    EXPECT_NE(FindEntryByIndex(0), FindEntryByIndex(1));
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(std::string(FindEntryByIndex(row)->commandLine), "/usr/bin/true " + path);
        EXPECT_EQ(FindEntryByIndex(row)->runMode, 1);
    }
}

TEST_F(LoadList, LoadThenSaveWritesFilesBackUnchanged) {
    // A path of 200 characters comes back whole.
    const std::string longName(200 - files.Path().size() - 1, 'l');
    const Paths paths = {files.WriteFile("a.txt"), files.WriteFile(longName),
                         files.WriteFile("with blank.txt")};
    ASSERT_EQ(paths[1].size(), 200u);
    LoadListOf(paths);
    const ProfileContent before = Profile();

    SaveFileList();

    EXPECT_EQ(WatchedPaths(), paths);
    EXPECT_EQ(Profile().at("FILES"), before.at("FILES"));
    EXPECT_EQ(ListedFiles(), paths);
}

TEST_F(LoadList, APathThatCannotBeAnEntryIsSkippedAndStaysListed) {
    // Only a hand edit lists such paths: longer than an entry holds (this one longer than the
    // first read of a value, too), or a blank and a quote.
    const std::string tooLong = files.Path() + "/" + std::string(600, 'x');
    const std::string quoted = files.Path() + "/say \"hi\".txt";
    const Paths paths = {files.WriteFile("a.txt"), tooLong, files.WriteFile("b.txt"), quoted};
    LoadListOf(paths);
    WritePrivateProfileString(tooLong.c_str(), "ToLaunch", "kept", "ondrel.ini");

    EXPECT_EQ(WatchedPaths(), (Paths{paths[0], paths[2]}));
    EXPECT_EQ(ListBoxRows().size(), 2u);
    EXPECT_TRUE(Boxes().empty());

    // Any change of the list rewrites "FILES": the skipped paths follow the entries, whole.
    SelectRow(0);
    RemoveSelectedEntry(MainWindow, FALSE);
    EXPECT_EQ(ListedFiles(), (Paths{paths[2], tooLong, quoted}));
    EXPECT_TRUE(HasSection(tooLong));

    // Remove All Files leaves "FILES" without keys.
    ScriptMessageBoxAnswers({{IDYES, nullptr}});
    RemoveAllEntries(MainWindow);
    EXPECT_TRUE(ListedFiles().empty());
}

TEST_F(LoadList, APathWithAZeroByteIsSkippedAndStaysListedWhole) {
    // Cut at its zero byte the path would name a.txt, which is there.
    const std::string cut = files.WriteFile("a.txt");
    const std::string zero = cut + std::string("\0b", 2);
    const Paths paths = {files.WriteFile("b.txt"), zero};
    LoadListOf(paths);

    EXPECT_EQ(WatchedPaths(), (Paths{paths[0]}));
    EXPECT_TRUE(Boxes().empty());

    AddNewEntries({files.WriteFile("c.txt")});
    EXPECT_EQ(ListedFiles(), (Paths{files.PathOf("c.txt"), paths[0], zero}));
}

TEST_F(LoadList, PathsThatAnotherRunningCopyListedStayListed) {
    const std::string base = files.WriteFile("base.txt");
    LoadListOf({base});
    // The other copy, started from the same file, added x.txt and wrote the file anew.
    const std::string x = files.WriteFile("x.txt");
    WriteProfile("[FILES]\n0=" + x + "\n1=" + base + "\n[" + x + "]\nToLaunch=" + x + "\n");

    const std::string y = files.WriteFile("y.txt");
    AddNewEntries({y});
    EXPECT_EQ(ListedFiles(), (Paths{y, base, x}));
    EXPECT_TRUE(HasSection(x));

    // What this copy removes goes, whichever copy listed it first.
    SelectRow(1);
    RemoveSelectedEntry(MainWindow, FALSE);
    EXPECT_EQ(ListedFiles(), (Paths{y, x}));

    // Remove All Files leaves nothing listed, the other copy's paths included.
    ScriptMessageBoxAnswers({{IDYES, nullptr}});
    RemoveAllEntries(MainWindow);
    EXPECT_TRUE(ListedFiles().empty());
    EXPECT_FALSE(HasSection(x));
}

// The load reads each file once for its entry and once more in its closing start-up pass; a
// file that changes between the two is a change of that pass, which launches only tracked
// entries. An untracked entry keeps its old stamp, so that the first periodic pass launches it.
TEST_F(LoadList, AChangeBeforeTheStartUpPassIsLaunchedThereOnlyWhenTracked) {
    constexpr std::int64_t kLoaded = 1'700'000'000;
    constexpr std::int64_t kChanged = kLoaded + 3600;
    struct Case {
        const char* track;
        unsigned launchesByTheLoad;
    };
    for (const Case& c : {Case{"1", 1}, Case{"0", 0}}) {
        SCOPED_TRACE(std::string("Track=") + c.track);
        const std::string path =
            files.WriteFileAt(std::string("track") + c.track + ".txt", kLoaded);
        WriteProfile("[FILES]\n0=" + path + "\n[" + path +
                     "]\nToLaunch=/bin/true\nTrack=" + c.track + "\n");
        const unsigned launchesBefore = Launches();
        BeforeFileLookUp(path, 2, [&path] { SetModifiedTime(path, kChanged); });

        LoadWatchList(MainWindow);

        ASSERT_GE(FileLookUpsOf(path), 2) << "the start-up pass read the file";
        WatchEntry changed;
        ReadFileStamp(changed.stamp, path.c_str());
        const std::string changedText = FormatStampText(changed);
        EXPECT_EQ(Launches() - launchesBefore, c.launchesByTheLoad);
        EXPECT_EQ(FormatStampText(*FindEntryByIndex(0)) == changedText, c.launchesByTheLoad == 1)
            << "a tracked entry takes the change; an untracked one keeps its old stamp";

        ASSERT_EQ(StartScanTimer(MainWindow), kScanTimerId);
        FireTimer(MainWindow, kScanTimerId);
        RunUntilIdle();
        EXPECT_EQ(Launches() - launchesBefore, 1u) << "launched once, by the load or the pass";
        EXPECT_EQ(FormatStampText(*FindEntryByIndex(0)), changedText);
        StopScanTimer(MainWindow);
        ReleaseWatchList();
        SendMessage(EntryListBox, LB_RESETCONTENT, 0, 0);
    }
}

}  // namespace

// A long list's start-up pass looks its files up ahead, together; a launch may change any file,
// so the files after it are read again when the walk comes to them.
TEST_F(LoadList, ALongListsStartUpPassSeesChangesBeforeItAndAfterItsLaunches) {
    constexpr std::int64_t kLoaded = 1'700'000'000;
    constexpr std::int64_t kChanged = kLoaded + 3600;
    const std::size_t count = 2 * kLocalLookUpsPerThread + 3;
    Paths paths;
    std::string profile = "[FILES]\n";
    for (std::size_t index = 0; index < count; ++index) {
        paths.push_back(files.WriteFileAt("file" + std::to_string(index) + ".txt", kLoaded));
        profile += std::to_string(index) + "=" + paths.back() + "\n";
    }
    const std::string& changedBefore = paths[1];
    const std::string& changedAfterLaunch = paths[count - 2];
    for (const std::string& path : {changedBefore, changedAfterLaunch}) {
        profile += "[" + path + "]\nToLaunch=/bin/true\nTrack=1\n";
    }
    WriteProfile(profile);
    // Read for its entry, then ahead by the pass; the third look-up comes after the launch.
    BeforeFileLookUp(changedBefore, 2, [&] { SetModifiedTime(changedBefore, kChanged); });
    BeforeFileLookUp(changedAfterLaunch, 3, [&] { SetModifiedTime(changedAfterLaunch, kChanged); });

    LoadWatchList(MainWindow);

    EXPECT_EQ(Launches(), 2u) << "both changes launched by the start-up pass";
    WatchEntry changed;
    ReadFileStamp(changed.stamp, changedBefore.c_str());
    for (const int row : {1, static_cast<int>(count) - 2}) {
        EXPECT_EQ(FormatStampText(*FindEntryByIndex(row)), FormatStampText(changed)) << row;
    }
    EXPECT_EQ(ListBoxRows().size(), count);
}
