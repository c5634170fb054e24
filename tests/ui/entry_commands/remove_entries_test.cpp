// SPDX-License-Identifier: GPL-3.0-or-later
// Remove File, Remove All Files and Test Entry on the real list box, with the real profile
// file, and the message boxes answered through the test seam.

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "core/watch_list.h"
#include "platform/profile/profile.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "scan/change_scan.h"
#include "store/entry_sections.h"
#include "tests/support/commands_world.h"
#include "tests/support/recorder_log.h"
#include "ui/entry_commands/free_group_chain.h"
#include "ui/entry_commands/remove_entries.h"
#include "ui/entry_commands/test_entry.h"
#include "ui/main_window/program_windows.h"

namespace {

// The tests add entries, script the answers to the coming message boxes, run a command on the main
// window and compare several views of one state: the WatchList chain, the list box rows, the
// listed files and the sections in the profile. Answers are scripted before the command, because
// its box is open and closed again by the time it returns. Where nothing may change, the whole
// profile text from before is compared with the one from after, which also catches a stray write.
// Rows count from 0 in entry order, so paths[i] stands in row i until something is removed.
class RemoveEntries : public CommandsWorld {
  protected:
    // Three entries a, b, c in rows 0, 1, 2, each with its section, as the file lists them.
    void MakeThreeEntries() {
        paths = {files.WriteFile("a.txt"), files.WriteFile("b.txt"), files.WriteFile("c.txt")};
        AddNewEntries(paths);
    }
    // Keeps the three original paths after a removal too, so that a test can still ask for the
    // section of a path that has left the list.
    std::vector<std::string> paths;
};

// Meant to run as the callback of a scripted answer, while the box is still modal. The failed
// assertion returns from this function alone, so the key is not sent to a null widget.
void PressKeyOnOpenBox(Qt::Key key) {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr) << "no box is open";
    QTest::keyClick(box, key);
}

TEST_F(RemoveEntries, YesRemovesTheMiddleRowItsSectionAndItsKey) {
    MakeThreeEntries();
    SelectRow(1);
    ScriptMessageBoxAnswers({{IDYES, nullptr}});

    RemoveSelectedEntry(MainWindow, TRUE);

    ASSERT_EQ(Boxes().size(), 1u);
    const MessageBoxShown question = Boxes()[0];
    EXPECT_EQ(question.owner, MainWindow);
    EXPECT_EQ(question.text, "Are you sure you want to remove " + paths[1]);
    EXPECT_EQ(question.caption, "Ondrel");
    // The second button, No, is the default, so a careless Enter removes nothing.
    EXPECT_EQ(question.flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(WatchedPaths(), (std::vector<std::string>{paths[0], paths[2]}));
    const std::vector<std::string> rows = ListBoxRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].ends_with("File: " + paths[0]));
    EXPECT_TRUE(rows[1].ends_with("File: " + paths[2]));
    // The selection stays at index 1, which now holds the third entry: c has moved up from row 2.
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_FALSE(HasSection(paths[1]));
    EXPECT_TRUE(HasSection(paths[0]));
    EXPECT_TRUE(HasSection(paths[2]));
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{paths[0], paths[2]}));
}

TEST_F(RemoveEntries, NoAndEnterChangeNothing) {
    // Enter takes the default button, No.
    const std::vector<MessageBoxAnswer> answers = {
        {IDNO, nullptr},
        {IDYES, [] { PressKeyOnOpenBox(Qt::Key_Return); }},
    };
    MakeThreeEntries();
    SelectRow(1);
    const std::string before = ProfileText();
    const std::vector<std::string> rowsBefore = ListBoxRows();
    // The second answer is scripted as Yes, but its callback presses Enter on the open box first.
    // The recorded answer is then No, which shows that the key closed the box through its default
    // button.
    for (const MessageBoxAnswer& answer : answers) {
        ScriptMessageBoxAnswers({answer});
        RemoveSelectedEntry(MainWindow, TRUE);
        EXPECT_EQ(Boxes().back().answer, IDNO);
        EXPECT_EQ(ListBoxRows(), rowsBefore);
        EXPECT_EQ(SelectedRow(), 1);
        EXPECT_EQ(WatchedPaths(), paths);
        EXPECT_EQ(ProfileText(), before);
    }
}

TEST_F(RemoveEntries, RemovingTheLastRowLeavesNothingSelected) {
    MakeThreeEntries();
    SelectRow(2);
    ScriptMessageBoxAnswers({{IDYES, nullptr}});

    RemoveSelectedEntry(MainWindow, TRUE);

    EXPECT_EQ(ListBoxRows().size(), 2u);
    // Index 2 was selected and two rows are left, 0 and 1, so no row takes over the selection.
    EXPECT_EQ(SelectedRow(), LB_ERR);
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{paths[0], paths[1]}));
}

TEST_F(RemoveEntries, WithNothingSelectedRemoveAndTestBeepAndSaySo) {
    // Both commands share one refusal, so one loop checks the same text, caption, flags and beep
    // for them.
    const std::vector<std::function<void()>> commands = {
        [] { RemoveSelectedEntry(MainWindow, TRUE); },
        [] { TestSelectedEntry(MainWindow); },
    };
    MakeThreeEntries();
    SelectRow(-1);
    const std::string before = ProfileText();
    // Boxes and beeps add up over the rounds. Comparing both with one counter shows that a command
    // gives exactly one of each.
    std::size_t boxes = 0;
    for (const auto& command : commands) {
        ScriptMessageBoxAnswers({{IDOK, nullptr}});
        command();
        ++boxes;
        ASSERT_EQ(Boxes().size(), boxes);
        ASSERT_EQ(Beeps().size(), boxes);
        EXPECT_EQ(Beeps().back(), 0u);
        const MessageBoxShown box = Boxes().back();
        EXPECT_EQ(box.owner, MainWindow);
        EXPECT_EQ(box.text, "No file selected!");
        EXPECT_EQ(box.caption, "ERROR");
        EXPECT_EQ(box.flags, MB_OK | MB_ICONSTOP);
        EXPECT_EQ(WatchedPaths(), paths);
        EXPECT_EQ(ListBoxRows().size(), 3u);
        EXPECT_EQ(ProfileText(), before);
    }
    EXPECT_EQ(Launches(), 0u) << "nothing was launched";
}

TEST_F(RemoveEntries, TwoEntriesOfOnePathKeepTheirSectionUntilBothAreGone) {
    const std::string shared = files.WriteFile("shared.txt");
    AddNewEntries({shared, files.WriteFile("other.txt"), shared});
    WatchEntry* first = FindEntryByIndex(0);
    // A value other than the 0 that the read below falls back to, so that finding 2 proves the
    // section was kept and not lost or made anew.
    first->runMode = 2;
    SaveEntrySection(*first);
    SelectRow(2);
    // One Yes for each of the two removals below.
    ScriptMessageBoxAnswers({{IDYES, nullptr}, {IDYES, nullptr}});

    RemoveSelectedEntry(MainWindow, TRUE);

    ASSERT_TRUE(HasSection(shared)) << "the entry in row 0 still reads it at the next start";
    EXPECT_EQ(GetPrivateProfileInt(shared.c_str(), "RunMode", 0, "ondrel.ini"), 2);
    // The rows are now shared and other, so row 0 is the last entry that uses the shared section,
    // and its removal takes the section away.
    SelectRow(0);
    RemoveSelectedEntry(MainWindow, TRUE);
    EXPECT_FALSE(HasSection(shared));
}

TEST_F(RemoveEntries, RemoveAllAsksEvenWhenTheListIsEmpty) {
    // A file list without entries; the question has to come up before the command looks at whether
    // there is anything to remove.
    WriteProfile("[FILES]\n");
    ScriptMessageBoxAnswers({{IDYES, nullptr}});

    RemoveAllEntries(MainWindow);

    ASSERT_EQ(Boxes().size(), 1u);
    const MessageBoxShown question = Boxes()[0];
    EXPECT_EQ(question.owner, MainWindow);
    EXPECT_EQ(question.text, "Are you sure you want to remove all files?");
    EXPECT_EQ(question.caption, "Ondrel");
    EXPECT_EQ(question.flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_TRUE(ListedFiles().empty());
    EXPECT_TRUE(ListBoxRows().empty());
}

TEST_F(RemoveEntries, RemoveAllRemovesEveryEntryAndSectionOnYesOnly) {
    MakeThreeEntries();
    const std::string before = ProfileText();
    // No is tried first, on the full list, so that the later Yes starts from three entries that
    // are known to be untouched.
    ScriptMessageBoxAnswers({{IDNO, nullptr}});
    RemoveAllEntries(MainWindow);
    EXPECT_EQ(ProfileText(), before);
    EXPECT_EQ(ListBoxRows().size(), 3u);

    ScriptMessageBoxAnswers({{IDYES, nullptr}});
    RemoveAllEntries(MainWindow);

    // The chain's head has to be null again, as the list functions would otherwise walk entries
    // that are gone.
    EXPECT_EQ(WatchList, nullptr);
    EXPECT_TRUE(ListBoxRows().empty());
    EXPECT_EQ(SelectedRow(), LB_ERR);
    EXPECT_TRUE(ListedFiles().empty());
    for (const std::string& path : paths) {
        EXPECT_FALSE(HasSection(path)) << path;
    }
}

TEST_F(RemoveEntries, ClosingFreesTheListAndLeavesTheFileAlone) {
    MakeThreeEntries();
    const std::string before = ProfileText();

    // With FALSE the chain is freed without touching the profile, which is what closing needs: the
    // sections are read again at the next start.
    FreeGroupChain(WatchList, FALSE);
    // The global still points at the freed chain, so it is cleared before anything can walk it.
    WatchList = nullptr;

    EXPECT_EQ(ProfileText(), before);
}

TEST_F(RemoveEntries, TestLaunchesTheUnchangedEntryAndTheNextScanSeesNoChange) {
    const std::string log = files.PathOf("recorder.log");
    SetRecorderLog(log);
    // A fixed time in the past gives the entry a known stamp, which neither the test launch nor
    // the scan may move.
    const std::string document =
        files.WriteFileAt("notes.txt", UtcSeconds(2024, 5, 6, 7, 8, 10), "some notes\n");
    AddNewEntries({document});
    const std::string before = ProfileText();
    const std::vector<std::string> rowsBefore = ListBoxRows();
    const FileStamp stampBefore = FindEntryByIndex(0)->stamp;

    TestSelectedEntry(MainWindow);

    EXPECT_EQ(Launches(), 1u);
    EXPECT_EQ(LastLaunchRequest().file, document);
    // ShellExecute reports failure with values up to 32, so 33 is the lowest result that means a
    // start.
    EXPECT_GE(LastLaunchRequest().result, 33u);
    // The recorder is a process of its own and writes its line some time after the launch returns,
    // hence the wait.
    const std::vector<RecordedLaunch> launches = WaitForRecordedLaunches(log, 1);
    ASSERT_EQ(launches.size(), 1u)
        << "the recorder did not log its start; it logged " << testing::PrintToString(launches);
    EXPECT_EQ(launches[0].arguments.back(), document);
    EXPECT_EQ(FindEntryByIndex(0)->stamp.time, stampBefore.time);
    EXPECT_EQ(ListBoxRows(), rowsBefore);
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(ProfileText(), before);

    // Had the test launch altered the stored stamp, this scan would see a difference from the file
    // and launch a second time, making the count 2.
    ScanWatchList(MainWindow, FALSE);

    EXPECT_EQ(Launches(), 1u) << "the scan launched again";
    EXPECT_EQ(ProfileText(), before);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(RemoveEntries, TestRefusesAProgramAnyoneMayChangeAsAChangeWouldAndKeepsTheEntry) {
    // The script leaves a file beside itself, named after it with .ran added, when it runs. Its
    // absence at the end is the proof that nothing was started.
    const std::string program = files.WriteFile("anyone-writes", "#!/bin/sh\ntouch \"$0.ran\"\n");
    // Set by chmod because the mode of a newly created file is cut by the umask, and the write
    // permission for others is what the refusal depends on.
    chmod(program.c_str(), 0777);
    AddNewEntries({program});
    const std::string before = ProfileText();
    ScriptMessageBoxAnswers({{IDOK, nullptr}});

    TestSelectedEntry(MainWindow);

    ASSERT_EQ(Boxes().size(), 1u);
    // Finding the text at position 0 makes this a prefix test. The owner's name that follows
    // depends on the account running the test, so it is left out of the comparison.
    EXPECT_EQ(Boxes()[0].text.rfind("Not started: " + program + " belongs to ", 0), 0u)
        << Boxes()[0].text;
    EXPECT_NE(Boxes()[0].text.find(" and anyone may change it. "), std::string::npos);
    EXPECT_EQ(Boxes()[0].caption, "Error");
    EXPECT_NE(access((program + ".ran").c_str(), F_OK), 0) << "the refused program ran";
    EXPECT_EQ(WatchedPaths(), (std::vector<std::string>{program}));
    EXPECT_EQ(ProfileText(), before);
}

}  // namespace
