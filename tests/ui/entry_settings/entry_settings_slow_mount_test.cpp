// The entry settings dialog with paths on the project's slow file system that do not answer:
// OK and Browse wait for them no longer than the batch's deadline, with the window system
// answered meanwhile, and say that the path "does not answer", with OK and Cancel.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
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
#include "tests/support/program_session.h"
#include "tests/support/recorder_log.h"
#include "tests/support/slow_mount.h"
#include "tests/support/test_files.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);
// The kernel may hold every look-up in a folder while one in it is held, so the hung files
// have a folder of their own, away from the watched one.
constexpr const char* kHungProgram = "hung/tool";
constexpr const char* kHungFolderFile = "hung/other.txt";

class EntrySettingsSlowMount : public testing::Test {
  protected:
    void SetUp() override {
        if (!mount_.Mounted()) {
            GTEST_SKIP() << mount_.Failure();
        }
        SetRecorderLog(files_.PathOf("recorder.log"));
        std::filesystem::create_directories(mount_.BackingPath("hung"));
        for (const char* name : {kHungProgram, kHungFolderFile}) {
            std::ofstream(mount_.BackingPath(name)) << "data\n";
        }
        mount_.Hang(kHungProgram);
        document_ = MakeFileAt(files_, "report.txt", kSaved);
        session_ = std::make_unique<ProgramSession>(ProfileText({PlainEntry(document_)}));
    }
    void TearDown() override {
        session_.reset();
        if (mount_.Mounted()) {
            mount_.Release(kHungProgram);
            EXPECT_TRUE(WaitUntilNoRequestIsOut());
        }
    }

    void EditFirstRow(const std::function<void(HWND)>& action) {
        ClickListRow(0);
        session_->Pump();
        bool ran = false;
        WhenNextDialogOpens([&](HWND dialog) {
            ran = true;
            action(dialog);
        });
        QTest::keyClick(ListWidget(), Qt::Key_Return);
        session_->Pump();
        EXPECT_TRUE(ran) << "the dialog did not open";
    }

    // An answer given inside the box, which notes whether the look-up was still held then: the
    // wait ended by its deadline, not by an answer.
    MessageBoxAnswer AnswerNoting(int answer) {
        return {answer, [this] { heldWhileBoxOpen_.push_back(mount_.Holding(kHungProgram)); }};
    }
    // A call posted to Qt's queue again and again, until a box opens: it runs only when
    // something lets the queue run, which the dialog's wait does while it answers the window
    // system. Notes whether it ran while the look-up was held and no box was open yet.
    void ProbeTheWait() {
        if (MessageBoxIsOpen()) {
            return;
        }
        if (mount_.Holding(kHungProgram)) {
            ranWhileWaiting_ = true;
            return;
        }
        QTimer::singleShot(0, [this] { ProbeTheWait(); });
    }
    void PostProbeBeforeClick() {
        ranWhileWaiting_ = false;
        QTimer::singleShot(0, [this] { ProbeTheWait(); });
    }

    std::string HungPath(const char* name) const { return mount_.MountPath(name); }
    static std::string DoesNotAnswerText(const std::string& path) {
        return "The path " + path +
               " does not answer: the disk or server it lies on may be busy or gone. Choose OK "
               "to keep it as it is, or Cancel to change it.";
    }
    void ExpectBox(std::size_t index, const std::string& path) const {
        ASSERT_GT(MessageBoxesShown().size(), index);
        const MessageBoxShown& box = MessageBoxesShown()[index];
        EXPECT_EQ(box.text, DoesNotAnswerText(path));
        EXPECT_EQ(box.caption, "Path Not Answering");
        EXPECT_EQ(box.flags, MB_OKCANCEL | MB_ICONEXCLAMATION);
    }

    TemporaryDirectory files_{"ondrel-settings-slow"};
    SlowMount mount_{ONDREL_SLOW_FS_PATH, std::chrono::microseconds{0}};
    std::string document_;
    std::unique_ptr<ProgramSession> session_;
    bool ranWhileWaiting_ = false;
    std::vector<bool> heldWhileBoxOpen_;
};

TEST_F(EntrySettingsSlowMount, OkOnAProgramThatDoesNotAnswerAsksAndCancelKeepsTheDialog) {
    const std::string program = HungPath(kHungProgram);
    EditFirstRow([&](HWND dialog) {
        TypeIntoControl(dialog, IDC_COMMAND_LINE, program);
        ScriptMessageBoxAnswers({AnswerNoting(IDCANCEL)});
        PostProbeBeforeClick();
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
    EXPECT_EQ(heldWhileBoxOpen_, (std::vector<bool>{true, true}));
    EXPECT_EQ(FieldText(FindEntryByIndex(0)->commandLine), program) << "OK kept it";
    EXPECT_EQ(ProfileValue(document_, "ToLaunch"), program);
    EXPECT_TRUE(mount_.Holding(kHungProgram));
}

TEST_F(EntrySettingsSlowMount, BrowseToAFileThatDoesNotAnswerAsksBeforeTakingIt) {
    const std::string program = HungPath(kHungProgram);
    struct Case {
        int answer;
        std::string commandLine;  // the field afterwards
    };
    const Case cases[] = {{IDCANCEL, document_}, {IDOK, program}};
    EditFirstRow([&](HWND dialog) {
        for (const Case& c : cases) {
            const std::size_t boxes = MessageBoxesShown().size();
            ScriptOpenDialogAnswers({ChosenInOpenDialog({program})});
            ScriptMessageBoxAnswers({AnswerNoting(c.answer)});
            PostProbeBeforeClick();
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
        ClickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(heldWhileBoxOpen_, (std::vector<bool>{true, true}));
    EXPECT_EQ(FieldText(FindEntryByIndex(0)->commandLine), document_) << "the dialog's Cancel";
}

}  // namespace
