// Test Entry, Add File and drops with paths on the project's slow file system that do not
// answer: none looks the program up on the main thread without the batch's deadline. A launch
// says that the path "does not answer" and starts nothing; Add File asks once, by its path
// check; a drop's no-association warning does not wait on it.
#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "core/watch_list.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "tests/support/program_session.h"
#include "tests/support/recorder_log.h"
#include "tests/support/slow_mount.h"
#include "tests/support/test_files.h"
#include "ui/entry_commands/add_files.h"
#include "ui/entry_commands/test_entry.h"
#include "ui/main_window/program_windows.h"

namespace {

const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);
// The kernel may hold every look-up in a folder while one in it is held, so the hung file has
// a folder of its own, away from the watched one.
constexpr const char* kHungFile = "hung/tool";
constexpr const char* kWarningOn = "Time=60\nAssociationWarning=1\nHideIcon=0\nVersion=1.0\n";

class CommandsSlowMount : public testing::Test {
  protected:
    void SetUp() override {
        if (!mount_.Mounted()) {
            GTEST_SKIP() << mount_.Failure();
        }
        SetRecorderLog(files_.PathOf("recorder.log"));
        std::filesystem::create_directories(mount_.BackingPath("hung"));
        std::ofstream(mount_.BackingPath(kHungFile)) << "data\n";
        std::filesystem::permissions(mount_.BackingPath(kHungFile),
                                     std::filesystem::perms::owner_all);
        mount_.Hang(kHungFile);
        document_ = MakeFileAt(files_, "report.txt", kSaved);
    }
    void TearDown() override {
        session_.reset();
        if (mount_.Mounted()) {
            mount_.Release(kHungFile);
            EXPECT_TRUE(WaitUntilNoRequestIsOut());
        }
    }

    void Start(const std::vector<EntrySectionKeys>& entries,
               const std::string& preferences = kWarningOn) {
        session_ = std::make_unique<ProgramSession>(ProfileText(entries, preferences));
    }

    // An answer given inside the box, which notes whether the look-up was still held then: the
    // wait ended by its deadline, not by an answer.
    MessageBoxAnswer AnswerNoting(int answer) {
        return {answer, [this] { heldWhileBoxOpen_.push_back(mount_.Holding(kHungFile)); }};
    }
    // A call posted to Qt's queue again and again, until a box opens: it runs only when
    // something lets the queue run, which a bounded wait does while it answers the window
    // system. Notes whether it ran while the look-up was held and no box was open yet.
    void ProbeTheWait() {
        if (MessageBoxIsOpen()) {
            return;
        }
        if (mount_.Holding(kHungFile)) {
            ranWhileWaiting_ = true;
            return;
        }
        QTimer::singleShot(0, [this] { ProbeTheWait(); });
    }
    void PostProbe() {
        ranWhileWaiting_ = false;
        QTimer::singleShot(0, [this] { ProbeTheWait(); });
    }

    std::string HungPath() const { return mount_.MountPath(kHungFile); }
    static std::string DoesNotAnswerText(const std::string& path) {
        return "The path " + path +
               " does not answer: the disk or server it lies on may be busy "
               "or gone.";
    }

    TemporaryDirectory files_{"ondrel-commands-slow"};
    SlowMount mount_{ONDREL_SLOW_FS_PATH, std::chrono::microseconds{0}};
    std::string document_;
    std::unique_ptr<ProgramSession> session_;
    bool ranWhileWaiting_ = false;
    std::vector<bool> heldWhileBoxOpen_;
};

TEST_F(CommandsSlowMount, TestEntryOfAProgramOrFolderThatDoesNotAnswerSaysSoAndStartsNothing) {
    struct Case {
        std::string commandLine;
        std::string workDir;
        std::string named;  // in the box
    };
    const std::string local = files_.Path() + "/";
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

        ASSERT_EQ(MessageBoxesShown().size(), i + 1)
            << ::testing::PrintToString(MessageBoxesShown());
        const MessageBoxShown& box = MessageBoxesShown()[i];
        EXPECT_EQ(box.text, DoesNotAnswerText(cases[i].named) + " Nothing was started.");
        EXPECT_EQ(box.caption, "Path Not Answering");
        EXPECT_EQ(box.flags, MB_OK | MB_ICONEXCLAMATION);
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
    ScriptOpenDialogAnswers({ChosenInOpenDialog({HungPath()})});
    ScriptMessageBoxAnswers({AnswerNoting(IDOK)});

    AddFilesFromBrowse(MainWindow);
    session_->Pump();

    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(
        MessageBoxesShown()[0].text,
        DoesNotAnswerText(HungPath()) + " Choose OK to keep it as it is, or Cancel to change it.");
    EXPECT_EQ(heldWhileBoxOpen_, (std::vector<bool>{true}));
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{HungPath(), document_}));
}

TEST_F(CommandsSlowMount, ADropOfAFileThatDoesNotAnswerIsAddedWithoutWaitingOnItsWarning) {
    Start({PlainEntry(document_)});

    ASSERT_TRUE(DropFilesOn(MainWindow, {HungPath()}));
    session_->Pump();

    EXPECT_TRUE(MessageBoxesShown().empty()) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{HungPath(), document_}));
    EXPECT_TRUE(mount_.Holding(kHungFile)) << "the drop waited until the file answered";
}

}  // namespace
