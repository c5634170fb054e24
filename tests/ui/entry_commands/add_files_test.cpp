// SPDX-License-Identifier: GPL-3.0-or-later
// Add File through the Open dialog's scripted answers, and InsertGroup's no-association
// warning, on the real list box with the real profile file.

#include <string>
#include <vector>

#include "core/stamp_text.h"
#include "core/watch_list.h"
#include "platform/dialog/commdlg.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "scan/change_scan.h"
#include "scan/scan_timer.h"
#include "store/preferences.h"
#include "tests/support/commands_world.h"
#include "tests/support/recorder_log.h"
#include "ui/entry_commands/add_files.h"
#include "ui/entry_commands/insert_group.h"
#include "ui/main_window/program_windows.h"

namespace {

using AddFiles = CommandsWorld;
using Paths = std::vector<std::string>;

// An answer holds a cancel flag, the paths picked and a typed name. Here the flag is false and
// nothing is typed, so the selection consists of the paths alone.
void ChooseInBrowse(const Paths& paths) {
    ScriptOpenDialogAnswers({{false, paths, ""}});
}

// Every row shows the list line of the entry in walk order at that row.
void ExpectRowsInStepWithList(const std::vector<std::string>& rows) {
    // The row counter moves with the walk, so row n is compared with the nth entry across group
    // borders. ASSERT_LT comes before the lookup because a list longer than the rows would
    // otherwise read past their end; it leaves only this helper, not the calling test.
    std::size_t row = 0;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk), ++row) {
        ASSERT_LT(row, rows.size());
        EXPECT_EQ(rows[row], FormatListLine(*walk.entry)) << "row " << row;
    }
    // Catches the opposite mismatch: with 2 entries and 3 rows the loop passes, but the counter
    // stops at 2.
    EXPECT_EQ(row, rows.size());
}

// An older entry is loaded first, so that finding the new one in row 0 proves it was put on top
// and not merely added to an empty list. The profile has to show the same order as the list.
TEST_F(AddFiles, OneNameBecomesRowZeroWithItsSectionAndKey) {
    const std::string older = files.WriteFile("older.txt");
    LoadListOf({older});
    const std::string chosen = files.WriteFile("a.txt");
    ChooseInBrowse({chosen});

    AddFilesFromBrowse(MainWindow);

    // The size is asserted first because the next line binds a reference to element 0.
    ASSERT_EQ(OpenDialogRequestsMade().size(), 1u)
        << ::testing::PrintToString(OpenDialogRequestsMade());
    const OpenDialogRequest& request = OpenDialogRequestsMade()[0];
    EXPECT_EQ(request.owner, MainWindow);
    EXPECT_EQ(request.title, "Browse");
    EXPECT_EQ(request.filters, (Paths{"All Files (*.*)|*.*"}));
    EXPECT_EQ(request.filterIndex, 1u);
    EXPECT_EQ(request.maxFile, 1024u);
    EXPECT_EQ(request.flags, OFN_ALLOWMULTISELECT);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(WatchedPaths(), (Paths{chosen, older}));
    ExpectRowsInStepWithList(ListBoxRows());
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(ListedFiles(), (Paths{chosen, older}));
    const ProfileContent profile = Profile();
    // Sections are named by the watched path. Both asserts guard what follows: at() throws for a
    // missing section, and the keys are read by position.
    ASSERT_TRUE(profile.count(chosen));
    const auto& keys = profile.at(chosen);
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_EQ(keys[1], (std::pair<std::string, std::string>{"ToLaunch", chosen}));
    // The working directory is the file's own directory and keeps its trailing slash.
    EXPECT_EQ(keys[2], (std::pair<std::string, std::string>{"WorkDir", files.Path() + "/"}));
}

// Names are added in the order chosen, each above the one before: a, then b over a, then c over b,
// which gives c, b, a.
TEST_F(AddFiles, ThreeNamesBecomeThreeGroupsTheLastNamedOnTop) {
    const Paths chosen = {files.WriteFile("a.txt"), files.WriteFile("b.txt"),
                          files.WriteFile("c.txt")};
    ChooseInBrowse(chosen);

    AddFilesFromBrowse(MainWindow);

    EXPECT_EQ(WatchedPaths(), (Paths{chosen[2], chosen[1], chosen[0]}));
    ExpectRowsInStepWithList(ListBoxRows());
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(ListedFiles(), (Paths{chosen[2], chosen[1], chosen[0]}));
    int groups = 0;
    for (WatchGroup* group = WatchList; group != nullptr; group = group->nextGroup) {
        // No second entry in a group means the three files did not end up sharing one.
        EXPECT_EQ(group->firstEntry->nextEntry, nullptr);
        ++groups;
    }
    EXPECT_EQ(groups, 3);
}

TEST_F(AddFiles, NamesWithBlanksAreFoundWholeAlsoInADirectoryWithBlanks) {
    files.MakeDirectory("My Documents");
    const std::vector<Paths> selections = {
        {files.WriteFile("my notes.txt")},
        {files.WriteFile("My Documents/first draft.txt"), files.WriteFile("My Documents/b.txt")},
    };
    Paths expected;
    for (const Paths& chosen : selections) {
        ChooseInBrowse(chosen);
        AddFilesFromBrowse(MainWindow);
        // Mirrors the insertion at the top: the new names go in front and only that front part is
        // reversed. After the second round the list is "first draft", "b", "my notes", and the
        // reversal makes it "b", "first draft", "my notes".
        expected.insert(expected.begin(), chosen.begin(), chosen.end());
        std::reverse(expected.begin(), expected.begin() + static_cast<long>(chosen.size()));
    }
    EXPECT_TRUE(Boxes().empty()) << "every chosen file exists";
    EXPECT_EQ(WatchedPaths(), expected);
    EXPECT_EQ(ListedFiles(), expected);
    // Index 2 is "my notes.txt" from the first round. Its command line has to be quoted, or the
    // blank would split the path into two words.
    EXPECT_EQ(std::string(FindEntryByIndex(2)->commandLine), "\"" + expected[2] + "\"");
}

// With several names in the root, the directory's own slash and the separator before the name both
// stay in the path. Neither file exists, so each name brings up its own message, hence two
// scripted answers.
TEST_F(AddFiles, TheRootDirectoryGivesTwoSlashes) {
    ChooseInBrowse({"/ondrel-no-such-a.txt", "/ondrel-no-such-b.txt"});
    ScriptMessageBoxAnswers({{IDOK, nullptr}, {IDOK, nullptr}});

    AddFilesFromBrowse(MainWindow);

    EXPECT_EQ(WatchedPaths(), (Paths{"//ondrel-no-such-b.txt", "//ondrel-no-such-a.txt"}));
}

TEST_F(AddFiles, AMissingFileIsWrittenThenItsPathMessageDecides) {
    struct Case {
        int answer;
        bool kept;
    };
    // The cancelled case has to run first: it leaves the list empty, so the callback of the second
    // case can still expect exactly one listed file. The answer is part of the file name, which
    // keeps the two rounds apart.
    for (const Case& test : {Case{IDCANCEL, false}, Case{IDOK, true}}) {
        SCOPED_TRACE(test.answer);
        const std::string missing = files.PathOf("missing-" + std::to_string(test.answer));
        ChooseInBrowse({missing});
        bool writtenFirst = false;
        // The callback runs while the message box is open, inside AddFilesFromBrowse, so it sees
        // the profile as it stands before the answer takes effect. The locals it captures by
        // reference are still alive then.
        ScriptMessageBoxAnswers({{test.answer, [&] {
                                      writtenFirst =
                                          HasSection(missing) && ListedFiles().size() == 1;
                                  }}});

        AddFilesFromBrowse(MainWindow);

        // Boxes pile up over the rounds of the loop, so the latest one is at the back.
        const MessageBoxShown box = Boxes().back();
        EXPECT_EQ(box.owner, MainWindow);
        EXPECT_EQ(box.text, "The path " + missing + " is invalid");
        EXPECT_EQ(box.caption, "Invalid Path");
        EXPECT_EQ(box.flags, MB_OKCANCEL | MB_ICONEXCLAMATION);
        EXPECT_TRUE(writtenFirst) << "the entry is written before its path is checked";
        EXPECT_EQ(HasSection(missing), test.kept);
        EXPECT_EQ(ListedFiles(), test.kept ? Paths{missing} : Paths{});
        EXPECT_EQ(WatchedPaths(), test.kept ? Paths{missing} : Paths{});
        ASSERT_EQ(ListBoxRows().size(), test.kept ? 1u : 0u);
        if (test.kept) {
            EXPECT_TRUE(ListBoxRows()[0].starts_with("  File Does Not Exist"));
        }
    }
}

TEST_F(AddFiles, ANameTypedInTheRealDialogIsTakenEvenWhenNoSuchFileExists) {
    const std::string missing = files.PathOf("typed-but-missing.txt");
    // No path is picked; the name comes only through the typed text.
    ScriptOpenDialogAnswers({{false, {}, missing}});
    ScriptMessageBoxAnswers({{IDOK, nullptr}});

    AddFilesFromBrowse(MainWindow);

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "The path " + missing + " is invalid");
    EXPECT_EQ(WatchedPaths(), (Paths{missing}));
    EXPECT_EQ(ListedFiles(), (Paths{missing}));
}

TEST_F(AddFiles, CancelInBrowseDoesNothingAtAll) {
    LoadListOf({files.WriteFile("older.txt")});
    // The whole profile text is kept, so a changed key or order would show as well as a lost or
    // added section.
    const std::string before = ProfileText();
    ScriptOpenDialogAnswers({{true, {}, ""}});

    AddFilesFromBrowse(MainWindow);

    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ListBoxRows().size(), 1u);
    EXPECT_EQ(ProfileText(), before);
}

TEST_F(AddFiles, TooManyFilesAtOnceSaySoAndAddNothing) {
    Paths chosen;
    // The names alone take 10 * 29 + 70 * 30 = 2390 bytes, well over the 1024 that the dialog
    // request allows. None of the files is created, yet a single box is expected: the selection is
    // refused as a whole before any path is checked.
    for (int i = 0; i < 80; ++i) {
        chosen.push_back(files.PathOf("a-rather-long-file-name-" + std::to_string(i) + ".txt"));
    }
    ChooseInBrowse(chosen);
    ScriptMessageBoxAnswers({{IDOK, nullptr}});

    AddFilesFromBrowse(MainWindow);

    ASSERT_EQ(Boxes().size(), 1u);
    const MessageBoxShown box = Boxes()[0];
    EXPECT_EQ(box.owner, MainWindow);
    EXPECT_EQ(box.text, "Error - To many files selected at once");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.flags, MB_OK | MB_ICONSTOP);
    EXPECT_TRUE(ListBoxRows().empty());
    EXPECT_EQ(WatchList, nullptr);
}

TEST_F(AddFiles, PathsThatCannotBeStoredAreRefusedAndTheNextNamesStillAdded) {
    // 254 bytes and more do not fit an entry (file names may have up to 255); blanks at the
    // end of a name the profile file would drop.
    const std::string longName(254 - files.Path().size(), 'n');
    const std::string tooLong = files.WriteFile(longName);
    ASSERT_EQ(tooLong.size(), 255u);
    const std::string endsInBlank = files.WriteFile("ends in a blank.txt ");
    // The two bad names stand between two good ones, so the test sees whether adding goes on after
    // a refusal. They are elements 1 and 2, which is why box i is compared with element i + 1.
    const Paths chosen = {files.WriteFile("a.txt"), tooLong, endsInBlank, files.WriteFile("d.txt")};
    ChooseInBrowse(chosen);
    ScriptMessageBoxAnswers({{IDOK, nullptr}, {IDOK, nullptr}});

    AddFilesFromBrowse(MainWindow);

    const std::vector<MessageBoxShown> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].owner, MainWindow);
        EXPECT_EQ(boxes[i].text, "The path " + chosen[i + 1] + " cannot be watched");
        EXPECT_EQ(boxes[i].caption, "Invalid Path");
        EXPECT_EQ(boxes[i].flags, MB_OK | MB_ICONSTOP);
    }
    EXPECT_EQ(WatchedPaths(), (Paths{chosen[3], chosen[0]}));
    EXPECT_EQ(ListedFiles(), (Paths{chosen[3], chosen[0]}));
    for (const auto& [section, keys] : Profile()) {
        EXPECT_EQ(section.find(longName), std::string::npos) << "written: " << section;
        // Searched without the final blank, so a section whose name had lost it would be found
        // too.
        EXPECT_EQ(section.find("ends in a blank"), std::string::npos) << "written: " << section;
    }
}

TEST_F(AddFiles, ANameThatNoWordGivesBackIsRefusedByItsPathAndNothingIsAdded) {
    // Split by the word rule, these would name /d/qx.txt, or /d/q and /d/x.txt".
    const std::string plain = files.WriteFile("a.txt");
    // These files really exist, so a wrongly split name would be added without any message about
    // its path.
    files.WriteFile("qx.txt");
    files.WriteFile("q");
    const Paths odd = {files.WriteFile("\"q\"x.txt"), files.WriteFile("\"q x.txt")};
    for (std::size_t i = 0; i < odd.size(); ++i) {
        SCOPED_TRACE(odd[i]);
        // The good name comes first and still must not be added: one such name refuses the whole
        // selection, unlike a path that is merely too long.
        ChooseInBrowse({plain, odd[i]});
        ScriptMessageBoxAnswers({{IDOK, nullptr}});

        AddFilesFromBrowse(MainWindow);

        const std::vector<MessageBoxShown> boxes = Boxes();
        ASSERT_EQ(boxes.size(), i + 1);
        EXPECT_EQ(boxes[i].text, "The path " + odd[i] + " cannot be watched");
        EXPECT_EQ(boxes[i].caption, "Invalid Path");
        EXPECT_EQ(boxes[i].flags, MB_OK | MB_ICONSTOP);
        EXPECT_EQ(WatchedPaths(), Paths{});
    }
}

class NoAssociation : public CommandsWorld {
  protected:
    // A group of two new entries for files with no application, as a drop makes it.
    WatchGroup* NewGroupOfTwo() {
        x = files.WriteFile("x.zzz", "data\n");
        y = files.WriteFile("y.zzz", "data\n");
        auto* first = new WatchEntry;
        auto* second = new WatchEntry;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(InitEntry(*first, x));
        EXPECT_TRUE(InitEntry(*second, y));
        first->nextEntry = second;
        auto* group = new WatchGroup;
        group->firstEntry = first;
        return group;
    }
    // Empty until NewGroupOfTwo fills them, so a test may read them only after that call.
    std::string x, y;
};

TEST_F(NoAssociation, CancelForTheFirstAndOkForTheSecondLeavesTheSecondAboveTheOlderRows) {
    const Paths older = {files.WriteFile("old-1.zzz", "data\n"),
                         files.WriteFile("old-2.zzz", "data\n")};
    AddNewEntries(older);
    const std::vector<std::string> olderRows = ListBoxRows();
    // Switched on only after the older files are in, as they have the same extension; the two
    // boxes expected below belong to the new entries alone.
    AssociationWarningOn = 1;
    WatchGroup* group = NewGroupOfTwo();
    ScriptMessageBoxAnswers({{IDCANCEL, nullptr}, {IDOK, nullptr}});

    // The result counts the entries that stayed: one here, none when both are cancelled, two when
    // nothing is asked.
    EXPECT_EQ(InsertGroup(MainWindow, group, TRUE), 1);

    ASSERT_EQ(Boxes().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const MessageBoxShown box = Boxes()[i];
        EXPECT_EQ(box.owner, MainWindow);
        EXPECT_EQ(box.text, "There is no association for " + (i == 0 ? x : y));
        EXPECT_EQ(box.caption, "No Association");
        EXPECT_EQ(box.flags, MB_OKCANCEL | MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(WatchedPaths(), (Paths{y, older[0], older[1]}));
    const std::vector<std::string> rows = ListBoxRows();
    ASSERT_EQ(rows.size(), 3u);
    // The older rows move down by one place, not two, and keep their text.
    EXPECT_EQ(rows[1], olderRows[0]);
    EXPECT_EQ(rows[2], olderRows[1]);
    ExpectRowsInStepWithList(rows);
    EXPECT_EQ(ListedFiles(), (Paths{y, older[0], older[1]}));
    EXPECT_FALSE(HasSection(x));
    EXPECT_TRUE(HasSection(y));
}

TEST_F(NoAssociation, CancellingEveryEntryLeavesTheOlderListAsItWas) {
    const Paths older = {files.WriteFile("old.txt")};
    AddNewEntries(older);
    AssociationWarningOn = 1;
    ScriptMessageBoxAnswers({{IDCANCEL, nullptr}, {IDCANCEL, nullptr}});

    EXPECT_EQ(InsertGroup(MainWindow, NewGroupOfTwo(), TRUE), 0);

    EXPECT_EQ(WatchedPaths(), older);
    EXPECT_EQ(ListedFiles(), older);
    ExpectRowsInStepWithList(ListBoxRows());
    EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(NoAssociation, AScanInsideTheWarningFindsRowsAndListInStep) {
    // Rows show the file's date, so the zone is fixed to make the text the same on any machine.
    const ScopedTimeZone zone(kFixedZone);
    const std::string older =
        files.WriteFileAt("old.txt", UtcSeconds(2020, 1, 2, 3, 4, 6), "some text\n");
    AddNewEntries({older});
    SetRecorderLog(files.PathOf("recorder.log"));
    ASSERT_EQ(StartScanTimer(MainWindow), kScanTimerId);
    AssociationWarningOn = 1;
    std::vector<std::string> rowsDuringScan;
    // While the first warning is open, the older file changes and the scan timer ticks: the
    // scan must rewrite the older entry's own row, not the row that the entry still waiting
    // for one will take.
    auto tick = [&] {
        // Only the modification time changes, by a year, so the rewritten row can be told from the
        // old one by its date.
        SetModifiedTime(older, UtcSeconds(2021, 1, 2, 3, 4, 6));
        ASSERT_TRUE(FireTimer(MainWindow, kScanTimerId));
    };
    // The rows are copied at the second warning, after the tick in the first. By then the list box
    // holds three rows, and the older entry's, at index 2, must already carry the 2021 date.
    ScriptMessageBoxAnswers({{IDOK, tick}, {IDOK, [&] { rowsDuringScan = ListBoxRows(); }}});

    InsertGroup(MainWindow, NewGroupOfTwo(), TRUE);

    EXPECT_EQ(LastLaunchRequest().file, older) << "the tick ran a scan that saw the change";
    ASSERT_EQ(rowsDuringScan.size(), 3u);
    EXPECT_TRUE(rowsDuringScan[2].ends_with("File: " + older));
    EXPECT_TRUE(rowsDuringScan[2].starts_with("  01/02/2021")) << rowsDuringScan[2];
    EXPECT_EQ(WatchedPaths(), (Paths{x, y, older}));
    ExpectRowsInStepWithList(ListBoxRows());
    StopScanTimer(MainWindow);
}

TEST_F(NoAssociation, WithTheWarningOffNothingIsAsked) {
    AssociationWarningOn = 0;

    // No answers are scripted, since no box may open.
    EXPECT_EQ(InsertGroup(MainWindow, NewGroupOfTwo(), TRUE), 2);

    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(WatchedPaths(), (Paths{x, y}));
    // Selection goes to the last row of the inserted group, here row 1. The groups made by Add
    // File hold one entry each, which is why those tests expect row 0.
    EXPECT_EQ(SelectedRow(), 1) << "the group's last row";
}

}  // namespace
