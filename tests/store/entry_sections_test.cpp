// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "core/content_print.h"
#include "core/content_prints.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "core/watch_list.h"
#include "platform/profile/profile.h"
#include "store/entry_sections.h"
#include "store/profile_names.h"
#include "tests/support/config_home.h"
#include "tests/support/test_files.h"
#include "tests/support/watch_list_support.h"

namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// Checks that a watch entry keeps its values in a profile section named after its watched path,
// and that the FILES section lists the watched paths in order. Some tests save an entry and read
// the written keys back through home; others write a profile by hand and load it, so that writing
// and reading are also tested apart from each other. The order of the keys within a section is
// part of what is checked. Entries made by EntryFor stand alone, while those from BuildWatchList
// and AddEntryAtHead belong to the shared watch list that the fixture guards.
class EntrySections : public testing::Test {
  protected:
    TemporaryConfigHome home;
    TemporaryDirectory files;
    WatchListGuard list;
};

// The calendar time of a local date and time.
std::int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
    // mktime works in the time zone in force, so a ScopedTimeZone has to be set before the call;
    // it also writes to the record, which therefore cannot be const.
    std::tm record = CalendarRecord(year, month, day, hour, minute, second);
    return static_cast<std::int64_t>(std::mktime(&record));
}

WatchEntry EntryFor(const std::string& path) {
    WatchEntry entry;
    // EXPECT stands here because ASSERT returns without a value and does not compile in a function
    // that returns an entry. The path need not name a file: some tests pass PathOf for a file that
    // was not written.
    EXPECT_TRUE(InitEntry(entry, path));
    return entry;
}

TEST_F(EntrySections, SaveWritesTheSixKeysInOrder) {
    const ScopedTimeZone zone(kFixedZone);
    // The time is given in UTC and saved in the zone set above, nine hours ahead: 00:26:52 becomes
    // 09:26:52. The seconds are even because a stamp read from the directory entry has even
    // seconds.
    const std::string path = files.WriteFileAt("report.txt", UtcSeconds(1994, 3, 14, 0, 26, 52));
    WatchEntry entry = EntryFor(path);
    CopyToField(entry.commandLine, "/opt/util/mailer " + path);
    entry.workDir[0] = '\0';  // an empty value keeps its key
    entry.runMode = 1;
    entry.background = 1;
    CopyToField(entry.track, "0");

    SaveEntrySection(entry);

    const KeyValues expected = {{"Date/Time", "03/14/1994 09:26:52"},
                                {"ToLaunch", "/opt/util/mailer " + path},
                                {"WorkDir", ""},
                                {"RunMode", "1"},
                                {"Background", "1"},
                                {"Track", "0"}};
    EXPECT_EQ(home.ReadProfileContent()[path], expected);
}

TEST_F(EntrySections, SavedBackgroundIsOneOnlyForOne) {
    WatchEntry entry = EntryFor(files.WriteFile("a.txt"));
    // The switch is a 16-bit number, not a bool; 2 is written as 0, so a plain test for non-zero
    // in the save would break the third row. Each save overwrites the same section, which stays at
    // six keys.
    for (const auto& [background, written] :
         std::vector<std::pair<std::int16_t, std::string>>{{0, "0"}, {1, "1"}, {2, "0"}}) {
        entry.background = background;
        SaveEntrySection(entry);
        const KeyValues keys = home.ReadProfileContent()[entry.watchedPath];
        ASSERT_EQ(keys.size(), 6u);
        EXPECT_EQ(keys[4], std::make_pair(std::string("Background"), written))
            << "switch " << background;
    }
}

// What each read gives for a section written by hand.
struct LoadCase {
    std::string keys;  // the section's lines; "none" for no section at all
    std::string commandLine;
    std::string workDir;
    std::int16_t runMode;
    std::int16_t background;
    std::string track;
};

TEST_F(EntrySections, LoadTable) {
    // Missing keys give the defaults, Track being 1. Background is on when its value begins with
    // 1, so 10 gives 1 while 2, x1 and an empty value give 0. Track keeps one character, so 10
    // loads as 1. RunMode is held in 16 signed bits: 65535 - 65536 = -1. The last row shows that
    // key names match in any case.
    const std::vector<LoadCase> cases = {
        {"none", "", "", 0, 0, "1"},
        {"", "", "", 0, 0, "1"},
        {"ToLaunch=/bin/ed notes\nWorkDir=/tmp/\nRunMode=2\nBackground=1\nTrack=0\n",
         "/bin/ed notes", "/tmp/", 2, 1, "0"},
        {"Background=10\n", "", "", 0, 1, "1"},
        {"Background=0\n", "", "", 0, 0, "1"},
        {"Background=\n", "", "", 0, 0, "1"},
        {"Background=2\n", "", "", 0, 0, "1"},
        {"Background=x1\n", "", "", 0, 0, "1"},
        {"Track=0\n", "", "", 0, 0, "0"},
        {"Track=10\n", "", "", 0, 0, "1"},
        {"RunMode=7\n", "", "", 7, 0, "1"},
        {"RunMode=-1\n", "", "", -1, 0, "1"},
        {"RunMode=65535\n", "", "", -1, 0, "1"},
        {"runmode=1\nTOLAUNCH=/bin/true\n", "/bin/true", "", 1, 0, "1"},
    };
    // One section per case, in one file written before the first read.
    auto pathOf = [&](std::size_t i) { return files.PathOf("case" + std::to_string(i) + ".txt"); };
    // A section that belongs to no entry comes first: a load that strayed outside its own section
    // would return "wrong" or 5 in place of the defaults.
    std::string profile = "[OTHER]\nToLaunch=wrong\nRunMode=5\n";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].keys != "none") {
            profile += "[" + pathOf(i) + "]\n" + cases[i].keys;
        }
    }
    home.WriteProfile(profile);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const LoadCase& c = cases[i];
        WatchEntry entry = EntryFor(pathOf(i));
        entry.runMode = 9;  // every read replaces what the entry held
        entry.background = 1;

        LoadEntrySection(entry);

        EXPECT_EQ(FieldText(entry.commandLine), c.commandLine) << "case " << i;
        EXPECT_EQ(FieldText(entry.workDir), c.workDir) << "case " << i;
        EXPECT_EQ(entry.runMode, c.runMode) << "case " << i;
        EXPECT_EQ(entry.background, c.background) << "case " << i;
        EXPECT_EQ(FieldText(entry.track), c.track) << "case " << i;
    }
}

// A command line or working directory longer than its field is cut before a character of three
// or four bytes that would not fit whole: the character placed so that the field's end falls on
// each of its bytes, and just after it.
TEST_F(EntrySections, LoadCutsLongValuesBeforeACharacterThatDoesNotFit) {
    const std::size_t room = kEntryTextSize - 1;
    struct CutCase {
        std::string what;
        std::string value;
        std::string expected;
    };
    std::vector<CutCase> cases;
    for (const std::string character : {"\xe2\x82\xac", "\xf0\x9f\x98\x80"}) {
        for (std::size_t into = 0; into <= character.size(); ++into) {
            // The field ends `into` bytes into the character: 0 before it, its size after it.
            const std::string before(room - into, '/');
            // Take the three-byte character with into at 2: room - 2 filler bytes leave space for
            // two of its three bytes, so the filler alone is expected. With into at 3 the
            // character ends exactly at room and is kept, and the cut falls before "tail".
            cases.push_back({std::to_string(character.size()) + "-byte character, field ending " +
                                 std::to_string(into) + " bytes into it",
                             before + character + "tail",
                             into == character.size() ? before + character : before});
        }
    }
    auto pathOf = [&](std::size_t i) { return files.PathOf("cut" + std::to_string(i) + ".txt"); };
    std::string profile;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        profile += "[" + pathOf(i) + "]\nToLaunch=" + cases[i].value +
                   "\nWorkDir=" + cases[i].value + "\n";
    }
    home.WriteProfile(profile);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        WatchEntry entry = EntryFor(pathOf(i));

        LoadEntrySection(entry);

        EXPECT_EQ(FieldText(entry.commandLine), cases[i].expected);
        EXPECT_EQ(FieldText(entry.workDir), cases[i].expected);
    }
}

TEST_F(EntrySections, SaveAndLoadKeepEveryValue) {
    for (const std::int16_t runMode :
         {std::int16_t{-1}, std::int16_t{0}, std::int16_t{2}, std::int16_t{7}}) {
        WatchEntry saved = EntryFor(files.WriteFile("kept.txt"));
        // The value begins and ends with a quote and has spaces inside, so a reader that strips an
        // outer pair of quotes would return a broken command.
        CopyToField(saved.commandLine, "\"/opt/My Tools/run\" \"a b\"");
        CopyToField(saved.workDir, "/opt/My Tools/");
        saved.runMode = runMode;
        saved.background = 1;
        CopyToField(saved.track, "0");
        SaveEntrySection(saved);

        // The new entry is given just the watched path of the saved one; background 1 and track 0
        // are the opposite of the load defaults, so they have to come from the section.
        WatchEntry loaded = EntryFor(saved.watchedPath);
        LoadEntrySection(loaded);

        EXPECT_EQ(FieldText(loaded.commandLine), FieldText(saved.commandLine));
        EXPECT_EQ(FieldText(loaded.workDir), FieldText(saved.workDir));
        EXPECT_EQ(loaded.runMode, runMode);
        EXPECT_EQ(loaded.background, 1);
        EXPECT_EQ(FieldText(loaded.track), "0");
    }
}

// The busy policy and the grace join the section only once away from their defaults; set back
// through the launch options, the section is six keys again.
TEST_F(EntrySections, LaunchOptionsAreWrittenOnlyAwayFromTheirDefaults) {
    WatchEntry entry = EntryFor(files.WriteFile("built.txt"));
    SaveEntrySection(entry);
    ASSERT_EQ(home.ReadProfileContent()[entry.watchedPath].size(), 6u) << home.ReadProfile();

    entry.busy = BusyPolicy::kRestart;
    entry.graceSeconds = 30;
    SaveEntrySection(entry);
    KeyValues keys = home.ReadProfileContent()[entry.watchedPath];
    ASSERT_EQ(keys.size(), 8u) << home.ReadProfile();
    EXPECT_EQ(keys[6], std::make_pair(std::string("Busy"), std::string("2")));
    EXPECT_EQ(keys[7], std::make_pair(std::string("Grace"), std::string("30")));

    // SaveLaunchOptions has to remove a key whose value is back at its default: Busy goes first,
    // so Grace moves up from place 7 to 6, and then Grace goes as well.
    entry.busy = BusyPolicy::kStartAnother;
    SaveLaunchOptions(entry);
    keys = home.ReadProfileContent()[entry.watchedPath];
    ASSERT_EQ(keys.size(), 7u) << home.ReadProfile();
    EXPECT_EQ(keys[6], std::make_pair(std::string("Grace"), std::string("30")));
    entry.graceSeconds = kDefaultGraceSeconds;
    SaveLaunchOptions(entry);
    EXPECT_EQ(home.ReadProfileContent()[entry.watchedPath].size(), 6u) << home.ReadProfile();
}

// A value that is no number reads as the default and stays as the user wrote it when the
// scan saves the section.
TEST_F(EntrySections, LaunchOptionsThatAreNoNumbersReadAsDefaultsAndStay) {
    const std::string path = files.WriteFile("typo.txt");
    home.WriteProfile("[" + path + "]\nToLaunch=/bin/true\nBusy=queue\nGrace=lots\n");
    WatchEntry entry = EntryFor(path);
    entry.busy = BusyPolicy::kSkip;
    entry.graceSeconds = 1;
    LoadEntrySection(entry);
    EXPECT_EQ(entry.busy, BusyPolicy::kStartAnother);
    EXPECT_EQ(entry.graceSeconds, kDefaultGraceSeconds);

    // The section starts with three keys and the save adds the five it lacks, Date/Time, WorkDir,
    // RunMode, Background and Track, which makes eight. Existing keys keep their places, so Busy
    // and Grace are still at 1 and 2, after ToLaunch.
    SaveEntrySection(entry);
    const ProfileContent content = home.ReadProfileContent();
    EXPECT_EQ(content.at(path).size(), 8u) << home.ReadProfile();
    EXPECT_EQ(content.at(path)[1], std::make_pair(std::string("Busy"), std::string("queue")));
    EXPECT_EQ(content.at(path)[2], std::make_pair(std::string("Grace"), std::string("lots")));

    home.WriteProfile("[" + path + "]\nBusy=3\nGrace=9000\n");
    LoadEntrySection(entry);
    EXPECT_EQ(entry.busy, BusyPolicy::kSkip);
    EXPECT_EQ(entry.graceSeconds, kMostGraceSeconds);
}

// A well-formed fingerprint for tests that hold it by hand; it does not have to match the content
// of page.html.
constexpr const char* kPrint = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// "ContentOnly" and "Content" join the section only with the switch on; turned off through
// the launch options, both go.
TEST_F(EntrySections, ContentKeysAreWrittenOnlyWithTheSwitchOn) {
    WatchEntry entry = EntryFor(files.WriteFile("page.html"));
    // The fingerprint is held before the switch is on, so the six keys below show that holding one
    // is not enough to write it.
    HoldContentPrint(entry, *ContentPrintFromText(kPrint));
    SaveEntrySection(entry);
    EXPECT_EQ(home.ReadProfileContent()[entry.watchedPath].size(), 6u) << home.ReadProfile();

    entry.contentOnly = true;
    SaveEntrySection(entry);
    KeyValues keys = home.ReadProfileContent()[entry.watchedPath];
    ASSERT_EQ(keys.size(), 8u) << home.ReadProfile();
    EXPECT_EQ(keys[6], std::make_pair(std::string("ContentOnly"), std::string("1")));
    EXPECT_EQ(keys[7], std::make_pair(std::string("Content"), std::string(kPrint)));

    // SaveContentPrint deals with the Content key and leaves ContentOnly in place: seven keys
    // without a fingerprint, eight once one is held again.
    DropContentPrint(entry);
    SaveContentPrint(entry);
    keys = home.ReadProfileContent()[entry.watchedPath];
    ASSERT_EQ(keys.size(), 7u) << "no fingerprint held, none kept: " << home.ReadProfile();
    HoldContentPrint(entry, *ContentPrintFromText(kPrint));
    SaveContentPrint(entry);
    EXPECT_EQ(home.ReadProfileContent()[entry.watchedPath].size(), 8u) << home.ReadProfile();

    // The entry still holds its fingerprint here, so it is the switch that takes both keys out: 8
    // - 2 = 6.
    entry.contentOnly = false;
    SaveLaunchOptions(entry);
    EXPECT_EQ(home.ReadProfileContent()[entry.watchedPath].size(), 6u) << home.ReadProfile();
    DropContentPrint(entry);
}

// The entry holds the section's fingerprint only with the switch on, and none for a value
// that is no fingerprint; that value stays until a change replaces it.
TEST_F(EntrySections, LoadHoldsTheKeptFingerprintOnlyWhenItIsOne) {
    const std::string path = files.WriteFile("page.html");
    struct Case {
        std::string keys;
        bool contentOnly;
        bool held;
    };
    // Rows two and three carry a valid fingerprint without the switch on, so it must not be held;
    // the fifth joins two valid ones, and text of twice the length is no fingerprint. The value
    // "yes" does not turn the switch on.
    const std::vector<Case> cases = {
        {"ContentOnly=1\nContent=" + std::string(kPrint) + "\n", true, true},
        {"ContentOnly=0\nContent=" + std::string(kPrint) + "\n", false, false},
        {"Content=" + std::string(kPrint) + "\n", false, false},
        {"ContentOnly=1\nContent=not a fingerprint\n", true, false},
        {"ContentOnly=1\nContent=" + std::string(kPrint) + std::string(kPrint) + "\n", true, false},
        {"ContentOnly=1\n", true, false},
        {"ContentOnly=yes\n", false, false},
    };
    for (const Case& c : cases) {
        home.WriteProfile("[" + path + "]\nToLaunch=/bin/true\n" + c.keys);
        WatchEntry entry = EntryFor(path);
        HoldContentPrint(entry, ContentDigest{});  // a load replaces what was held
        LoadEntrySection(entry);
        EXPECT_EQ(entry.contentOnly, c.contentOnly) << c.keys;
        const ContentDigest* held = HeldContentPrint(entry);
        EXPECT_EQ(held != nullptr, c.held) << c.keys;
        if (held != nullptr) {
            EXPECT_EQ(ContentPrintText(*held), kPrint);
        }
        DropContentPrint(entry);
    }
}

TEST_F(EntrySections, FileListFollowsWalkOrderAndLeavesNoStaleKeys) {
    const std::vector<WatchEntry*> entries =
        BuildWatchList({files.WriteFile("a"), files.WriteFile("b"), files.WriteFile("c")});
    SaveFileList();
    EXPECT_EQ(home.ReadProfileContent()[kFilesSection],
              (KeyValues{{"0", entries[0]->watchedPath},
                         {"1", entries[1]->watchedPath},
                         {"2", entries[2]->watchedPath}}));

    // b moves from key 1 to 0 and c from 2 to 1, so a save that just wrote the new keys would
    // leave 2 behind and name c twice. entries[0] is not used after its removal.
    ASSERT_TRUE(RemoveEntryAt(entries[0], 0));
    SaveFileList();
    EXPECT_EQ(home.ReadProfileContent()[kFilesSection],
              (KeyValues{{"0", entries[1]->watchedPath}, {"1", entries[2]->watchedPath}}));

    ReleaseWatchList();
    SaveFileList();
    EXPECT_EQ(home.ReadProfileContent().count(kFilesSection), 0u)
        << "an empty list leaves no FILES section:\n"
        << home.ReadProfile();
}

TEST_F(EntrySections, OnePathListedTwiceSharesOneSection) {
    const std::string path = files.WriteFile("twice.txt");
    const std::vector<WatchEntry*> entries = BuildWatchList({path, path});
    SaveEntrySection(*entries[0]);
    // Both entries write to the section named after the one path, so the later save wins and a
    // load gives run mode 2, while FILES still lists the path twice.
    entries[1]->runMode = 2;
    SaveEntrySection(*entries[1]);
    SaveFileList();

    ProfileContent content = home.ReadProfileContent();
    EXPECT_EQ(content[kFilesSection], (KeyValues{{"0", path}, {"1", path}}));
    EXPECT_EQ(content[path].size(), 6u);
    WatchEntry loaded = EntryFor(path);
    LoadEntrySection(loaded);
    EXPECT_EQ(loaded.runMode, 2);
}

TEST_F(EntrySections, DeleteRemovesOnlyThatSection) {
    const std::vector<WatchEntry*> entries =
        BuildWatchList({files.WriteFile("gone.txt"), files.WriteFile("kept.txt")});
    SaveEntrySection(*entries[0]);
    SaveEntrySection(*entries[1]);

    DeleteEntrySection(entries[0]->watchedPath);
    DeleteEntrySection(files.PathOf("never-saved.txt").c_str());

    ProfileContent content = home.ReadProfileContent();
    EXPECT_EQ(content.count(entries[0]->watchedPath), 0u);
    EXPECT_EQ(content[entries[1]->watchedPath].size(), 6u);
}

// Two files added (the report first, so the spreadsheet is at the head with key "0"), the
// spreadsheet's entry edited, the preferences and the timer setting saved once.
TEST_F(EntrySections, WholeFileOfTwoEntries) {
    const ScopedTimeZone zone(kFixedZone);
    for (const auto& [key, value] : KeyValues{
             {"Version", "1.0"}, {"AssociationWarning", "1"}, {"HideIcon", "0"}, {"Time", "60"}}) {
        WritePrivateProfileString(kPreferencesSection, key.c_str(), value.c_str(), kProfileFile);
    }
    // The entries hold the example's stamps as given: read from a directory entry the seconds
    // would be even.
    WatchEntry* report = AddEntryAtHead("/home/ann/docs/report.txt");
    // The first value of the stamp, 1024, appears nowhere in the expected text; the time does.
    // Command line and working directory are not set here: the expected text has the path itself
    // and its directory, as AddEntryAtHead leaves them.
    report->stamp = {1024, LocalSeconds(1994, 3, 14, 9, 26, 53)};
    SaveEntrySection(*report);
    SaveFileList();
    // Adding at the head pushes the report from key 0 to 1, so the file list has to be saved
    // again.
    WatchEntry* sales = AddEntryAtHead("/home/ann/data/sales.ods");
    sales->stamp = {4096, LocalSeconds(1994, 3, 15, 17, 2, 10)};
    SaveEntrySection(*sales);
    SaveFileList();
    CopyToField(sales->commandLine, "/opt/util/mailer /home/ann/data/sales.ods");
    sales->workDir[0] = '\0';
    // Runs after the command line is set: the expected /opt/util/ is the directory of the mailer
    // program, not that of the spreadsheet.
    DeriveWorkDir(*sales);
    sales->runMode = 1;
    sales->background = 1;
    CopyToField(sales->track, "0");
    SaveEntrySection(*sales);

    const ProfileContent expected = ParseProfileContent(
        "[ONDREL]\n"
        "Version=1.0\n"
        "AssociationWarning=1\n"
        "HideIcon=0\n"
        "Time=60\n"
        "[/home/ann/docs/report.txt]\n"
        "Date/Time=03/14/1994 09:26:53\n"
        "ToLaunch=/home/ann/docs/report.txt\n"
        "WorkDir=/home/ann/docs/\n"
        "RunMode=0\n"
        "Background=0\n"
        "Track=1\n"
        "[/home/ann/data/sales.ods]\n"
        "Date/Time=03/15/1994 17:02:10\n"
        "ToLaunch=/opt/util/mailer /home/ann/data/sales.ods\n"
        "WorkDir=/opt/util/\n"
        "RunMode=1\n"
        "Background=1\n"
        "Track=0\n"
        "[FILES]\n"
        "0=/home/ann/data/sales.ods\n"
        "1=/home/ann/docs/report.txt\n");
    EXPECT_EQ(home.ReadProfileContent(), expected) << home.ReadProfile();
}

}  // namespace
