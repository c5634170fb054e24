// SPDX-License-Identifier: GPL-3.0-or-later
// The entry settings dialog with paths on the project's slow file system that do not answer:
// OK and Browse wait for them no longer than the batch's deadline, with the window system
// answered meanwhile, and say that the path "does not answer", with OK and Cancel.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "core/watch_list.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "tests/support/dialog_hands.h"
#include "tests/support/hung_file_test.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

// Drives the entry settings dialog against one path that hangs, and checks the box it raises, the
// command line field and the entry afterwards. The fixture starts a session whose one entry is
// document_, and each test works on row 0 inside a callback that receives the open dialog. Answers
// are scripted before the click that raises the box, since the line after the click already counts
// it. The notes in heldWhileBoxOpen_ are compared once the dialog has closed, so they cover the
// boxes of the whole test.
constexpr const char* kHungProgram = "hung/tool";
constexpr const char* kHungFolderFile = "hung/other.txt";

class EntrySettingsSlowMount : public HungFileTest {
  protected:
    EntrySettingsSlowMount() : HungFileTest("ondrel-settings-slow", kHungProgram) {}

    void SetUp() override {
        HungFileTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to leave by
        // itself before it touches mount_.
        if (IsSkipped()) {
            return;
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the session starts.
        std::ofstream(mount_.BackingPath(kHungFolderFile)) << "data\n";
        session_ = std::make_unique<ProgramSession>(ProfileText({PlainEntry(document_)}));
    }

    void EditFirstRow(const std::function<void(HWND)>& action) {
        EditRowInDialog(*session_, 0, action);
    }

    // Index counts from 0 over the boxes shown so far in the test. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    static void ExpectBox(std::size_t index, const std::string& path) {
        ASSERT_GT(MessageBoxesShown().size(), index);
        const MessageBoxShown& box = MessageBoxesShown()[index];
        EXPECT_EQ(box.text, DoesNotAnswerText(path) +
                                " Choose OK to keep it as it is, or Cancel to change it.");
        EXPECT_EQ(box.caption, "Path Not Answering");
        EXPECT_EQ(box.flags, MB_OKCANCEL | MB_ICONEXCLAMATION);
    }
};

TEST_F(EntrySettingsSlowMount, OkOnAProgramThatDoesNotAnswerAsksAndCancelKeepsTheDialog) {
    const std::string program = HungPath();
    EditFirstRow([&](HWND dialog) {
        TypeIntoControl(dialog, IDC_COMMAND_LINE, program);
        ScriptMessageBoxAnswers({AnswerNoting(IDCANCEL)});
        // Posted before the click, so it can run during the click only if the dialog keeps the
        // loop going while it waits.
        PostProbe();
        ClickControl(dialog, IDOK);
        ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
        ExpectBox(0, program);
        EXPECT_TRUE(ranWhileWaiting_) << "the dialog's wait let the loop's calls run";
        EXPECT_TRUE(IsWindowVisible(dialog)) << "Cancel stays in the dialog";

        // Asked again at once: the request still out answers for it.
        ScriptMessageBoxAnswers({AnswerNoting(IDOK)});
        ClickControl(dialog, IDOK);
        ASSERT_EQ(MessageBoxesShown().size(), 2u) << ::testing::PrintToString(MessageBoxesShown());
        ExpectBox(1, program);
    });
    // One note for each of the two boxes: the file was still held while either was open.
    EXPECT_EQ(heldWhileBoxOpen_, (std::vector<bool>{true, true}));
    EXPECT_EQ(FieldText(FindEntryByIndex(0)->commandLine), program) << "OK kept it";
    EXPECT_EQ(ProfileValue(document_, "ToLaunch"), program);
    // Still held at the end, so both rounds finished without an answer from the file.
    EXPECT_TRUE(mount_.Holding(kHungProgram));
}

TEST_F(EntrySettingsSlowMount, BrowseToAFileThatDoesNotAnswerAsksBeforeTakingIt) {
    const std::string program = HungPath();
    struct Case {
        int answer;
        std::string commandLine;  // the field afterwards
    };
    // The order matters: Cancel has to leave document_ in the field, which would already hold the
    // program had OK come first.
    const Case cases[] = {{IDCANCEL, document_}, {IDOK, program}};
    EditFirstRow([&](HWND dialog) {
        for (const Case& c : cases) {
            // The list of boxes grows over both rounds, so the new box has index 0 in the first
            // and 1 in the second.
            const std::size_t boxes = MessageBoxesShown().size();
            ScriptOpenDialogAnswers({ChosenInOpenDialog({program})});
            ScriptMessageBoxAnswers({AnswerNoting(c.answer)});
            PostProbe();
            ClickControl(dialog, IDC_BROWSE);
            session_->Pump();  // the icon preview the choice asks for
            ASSERT_EQ(MessageBoxesShown().size(), boxes + 1)
                << ::testing::PrintToString(MessageBoxesShown());
            ExpectBox(boxes, program);
            if (c.answer == IDCANCEL) {  // the first: the one that waits
                EXPECT_TRUE(ranWhileWaiting_) << "the dialog's wait let the loop's calls run";
            }
            EXPECT_EQ(ControlText(dialog, IDC_COMMAND_LINE), c.commandLine);
        }
        // The field holds the program by now; leaving with Cancel must still keep document_ in the
        // entry.
        ClickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(heldWhileBoxOpen_, (std::vector<bool>{true, true}));
    EXPECT_EQ(FieldText(FindEntryByIndex(0)->commandLine), document_) << "the dialog's Cancel";
}

}  // namespace
