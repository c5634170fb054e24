// SPDX-License-Identifier: GPL-3.0-or-later
// Test Entry, Add File and drops with paths on the project's slow file system that do not
// answer: none looks the program up on the main thread without the batch's deadline. A launch
// says that the path "does not answer" and starts nothing; Add File asks once, by its path
// check; a drop's no-association warning does not wait on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "core/watch_list.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "tests/support/hung_file_test.h"
#include "tests/support/program_session.h"
#include "tests/support/recorder_log.h"
#include "tests/support/test_files.h"
#include "ui/entry_commands/add_files.h"
#include "ui/entry_commands/test_entry.h"
#include "ui/main_window/program_windows.h"

namespace {

// The tests put a path on the slow mount into an entry, an Open dialog answer or a drop, run the
// command on the main window and then read what came of it from the recorded message boxes, the
// files listed in the profile and the recorder's log. Start builds the program from a profile text
// and has to come before any command. Answers are scripted before the command that opens the box
// or dialog, and AnswerNoting leaves one value per box in heldWhileBoxOpen_, which is compared at
// the end.
const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);
constexpr const char* kHungFile = "hung/tool";
// The association warning is on here, so that a drop without a box means that nothing waited for
// the file, and not that the warning was switched off.
constexpr const char* kWarningOn = "Time=60\nAssociationWarning=1\nHideIcon=0\nVersion=1.0\n";

class CommandsSlowMount : public HungFileTest {
  protected:
    CommandsSlowMount() : HungFileTest("ondrel-commands-slow", kHungFile) {}

    void Start(const std::vector<EntrySectionKeys>& entries,
               const std::string& preferences = kWarningOn) {
        session_ = std::make_unique<ProgramSession>(ProfileText(entries, preferences));
    }
};

TEST_F(CommandsSlowMount, TestEntryOfAProgramOrFolderThatDoesNotAnswerSaysSoAndStartsNothing) {
    struct Case {
        std::string commandLine;
        std::string workDir;
        std::string named;  // in the box
    };
    const std::string local = files_.Path() + "/";
    // The first case hangs in the program of the command line, and its box names the whole line,
    // argument included. The second starts a program that answers, from a working directory that
    // does not.
    const Case cases[] = {
        {HungPath() + " now", local, HungPath() + " now"},
        {"true", HungPath() + "/", HungPath() + "/"},
    };
    std::vector<EntrySectionKeys> entries;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        entries.push_back(PlainEntry(MakeFileAt(files_, "report" + std::to_string(i), kSaved)));
        entries.back().commandLine = cases[i].commandLine;
        entries.back().workDir = cases[i].workDir;
    }
    Start(entries);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ClickListRow(static_cast<int>(i));
        session_->Pump();
        ScriptMessageBoxAnswers({AnswerNoting(IDOK)});
        PostProbe();

        TestSelectedEntry(MainWindow);

        // Boxes add up over the rounds, so row i has its box at index i and the count is i + 1 by
        // then.
        ASSERT_EQ(MessageBoxesShown().size(), i + 1)
            << ::testing::PrintToString(MessageBoxesShown());
        const MessageBoxShown& box = MessageBoxesShown()[i];
        EXPECT_EQ(box.text, DoesNotAnswerText(cases[i].named) + " Nothing was started.");
        EXPECT_EQ(box.caption, "Path Not Answering");
        EXPECT_EQ(box.flags, MB_OK | MB_ICONEXCLAMATION);
        // The second launch is free to report at once, so it is not checked for waiting.
        if (i == 0) {  // the first: the one that waits
            EXPECT_TRUE(ranWhileWaiting_) << "the launch's wait let the loop's calls run";
        }
    }
    EXPECT_EQ(heldWhileBoxOpen_, (std::vector<bool>{true, true}));
    EXPECT_TRUE(ReadRecordedLaunches(files_.PathOf("recorder.log")).empty());
    EXPECT_EQ(FieldText(FindEntryByIndex(0)->commandLine), cases[0].commandLine) << "it stays";
}

TEST_F(CommandsSlowMount, AddFileOfAFileThatDoesNotAnswerAsksOnceByItsPathCheck) {
    Start({PlainEntry(document_)});
    // The chosen path comes from the Open dialog; the box after it is the path check's question,
    // which OK answers by keeping the path.
    ScriptOpenDialogAnswers({ChosenInOpenDialog({HungPath()})});
    ScriptMessageBoxAnswers({AnswerNoting(IDOK)});

    AddFilesFromBrowse(MainWindow);
    session_->Pump();

    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(
        MessageBoxesShown()[0].text,
        DoesNotAnswerText(HungPath()) + " Choose OK to keep it as it is, or Cancel to change it.");
    EXPECT_EQ(heldWhileBoxOpen_, (std::vector<bool>{true}));
    // The added file stands before the entry that the profile held at the start.
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{HungPath(), document_}));
}

TEST_F(CommandsSlowMount, ADropOfAFileThatDoesNotAnswerIsAddedWithoutWaitingOnItsWarning) {
    Start({PlainEntry(document_)});

    ASSERT_TRUE(DropFilesOn(MainWindow, {HungPath()}));
    session_->Pump();

    EXPECT_TRUE(MessageBoxesShown().empty()) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{HungPath(), document_}));
    // The file is still held after Pump, so the add was completed without its answer.
    EXPECT_TRUE(mount_.Holding(kHungFile)) << "the drop waited until the file answered";
}

}  // namespace
