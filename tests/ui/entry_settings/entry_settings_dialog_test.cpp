// SPDX-License-Identifier: GPL-3.0-or-later
// The entry settings dialog as a user meets it: opened from the real main window on an entry
// loaded from a real profile file, worked with real clicks and key presses.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/content_prints.h"
#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_list.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/text/command_words.h"
#include "platform/window/device_context.h"
#include "platform/window/resources.h"
#include "platform/window/user.h"
#include "tests/support/dialog_hands.h"
#include "tests/support/entry_list_box.h"
#include "tests/support/program_session.h"
#include "tests/support/recorder_log.h"
#include "tests/support/test_desktop.h"
#include "tests/support/test_files.h"
#include "tests/support/watch_list_support.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

// The tests write a profile text, start a program session on it, work the dialog from a callback
// that runs while it is open, and compare the controls, the entry in memory and the section in the
// profile. Run mode and Browse change the entry at once. OK first moves the entry to a new file,
// then takes the other fields, then checks the paths. Cancel restores the settings from the
// opening, except a file or Track value that a stopped OK has taken. The section is written after
// the dialog closes, whichever button closed it. Answers must be scripted before the click that
// needs them.
const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);
// Differs from kSaved, so that a file swapped in for another one brings a different stamp with it.
const long long kOtherTime = UtcSeconds(2026, 4, 2, 11, 30, 0);

using DialogAction = std::function<void(HWND dialog)>;

// Holds the test's directory and the running program. files_ is declared before session_, so the
// session is destroyed first, while the files that it watches still exist.
class EntrySettingsTest : public testing::Test {
  protected:
    // Set before the session starts, so that anything launched in a test logs into the test's own
    // directory.
    void SetUp() override { SetRecorderLog(files_.PathOf("recorder.log")); }

    std::string File(const std::string& name, long long modified = kSaved) {
        return MakeFileAt(files_, name, modified);
    }

    void Start(const std::vector<EntrySectionKeys>& entries) {
        // The files named in the entries should exist by now, since the program loads the list
        // while the session is being built.
        session_ = std::make_unique<ProgramSession>(ProfileText(entries));
    }
    void Pump() { session_->Pump(); }

    // Selects the row, opens its dialog with Enter and runs the action inside it.
    void EditRow(int row, const DialogAction& action) {
        EditRowInDialog(*session_, row, action);
        // A pending action means that the dialog did not open, in which case the expectations
        // inside the action would have been skipped without a failure.
        EXPECT_EQ(PendingDialogActions(), 0u);
    }

    // The row must exist. The entry is looked up anew at each call, so a test inside the dialog
    // sees what has been stored so far.
    static WatchEntry& Entry(int row) {
        WatchEntry* entry = FindEntryByIndex(row);
        EXPECT_NE(entry, nullptr);
        return *entry;
    }

    // A dialog that is still running after a stopped OK keeps its window.
    static bool DialogIsOpen(HWND dialog) { return IsWindowVisible(dialog) != FALSE; }

    TemporaryDirectory files_{"ondrel-settings"};
    std::unique_ptr<ProgramSession> session_;
};

TEST_F(EntrySettingsTest, TheDialogShowsTheEntryAndStartsOnTheCommandLine) {
    const std::string document = File("report.txt");
    EntrySectionKeys keys = PlainEntry(document);
    // Mode, background and track are set explicitly to values that the controls can be told apart
    // by: the second mode, a ticked box and a cleared one.
    keys.runMode = 1;
    keys.background = 1;
    keys.track = "0";
    Start({keys});
    EditRow(0, [&](HWND dialog) {
        EXPECT_EQ(WidgetOfWindow(dialog)->windowTitle().toStdString(), "Program Item Properties");
        EXPECT_EQ(ControlText(dialog, IDC_WATCHED_FILE), document);
        EXPECT_EQ(ControlText(dialog, IDC_COMMAND_LINE), document);
        EXPECT_EQ(ControlText(dialog, IDC_WORKDIR), files_.Path() + "/");
        EXPECT_EQ(ChosenItem(dialog, IDC_RUNMODE), 1);
        EXPECT_TRUE(ControlChecked(dialog, IDC_BACKGROUND));
        EXPECT_TRUE(ControlEnabled(dialog, IDC_BACKGROUND));
        EXPECT_FALSE(ControlChecked(dialog, IDC_TRACK));
        EXPECT_TRUE(ControlEnabled(dialog, IDOK));
        EXPECT_EQ(FocusedDlgItem(dialog), IDC_COMMAND_LINE) << "the first tab stop";
        ClickControl(dialog, IDCANCEL);
    });
}

// The run-mode list is made narrower than its longest mode needs in the desktop's font; it
// widens to show each mode whole, and stops short of the buttons beside it.
TEST_F(EntrySettingsTest, TheRunModeListShowsEachModeWholeBesideItsArrow) {
    Start({PlainEntry(File("report.txt"))});
    EditRow(0, [&](HWND dialog) {
        EXPECT_TRUE(DlgItemShowsWholeText(dialog, IDC_RUNMODE));
        const PixelRect list = DlgItemPlace(dialog, IDC_RUNMODE);
        // The right edge of the widened list has to stay left of the Browse button; touching it
        // already fails.
        EXPECT_LT(list.x + list.width, DlgItemPlace(dialog, IDC_BROWSE).x);
        ClickControl(dialog, IDCANCEL);
    });
}

TEST_F(EntrySettingsTest, MaximizedWithBackgroundOpensClearedAndCancelGivesItBack) {
    const std::string document = File("report.txt");
    EntrySectionKeys keys = PlainEntry(document);
    // Maximized together with background is a pair that the dialog does not allow, though a
    // profile may hold it. Opening the dialog clears the background in the entry, and Cancel has
    // to undo even this change that the user did not make.
    keys.runMode = 2;
    keys.background = 1;
    Start({keys});
    EditRow(0, [&](HWND dialog) {
        EXPECT_FALSE(ControlChecked(dialog, IDC_BACKGROUND));
        EXPECT_FALSE(ControlEnabled(dialog, IDC_BACKGROUND));
        EXPECT_EQ(Entry(0).background, 0) << "cleared in the entry at once";
        ClickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(Entry(0).background, 1);
    // The section is saved from the entry after the dialog, so a background left at 0 in memory
    // would have reached the file as well.
    EXPECT_EQ(ProfileValue(document, "Background"), "1");
}

TEST_F(EntrySettingsTest, MaximizedClearsBackgroundAndNormalEnablesItLeftCleared) {
    const std::string document = File("report.txt");
    EntrySectionKeys keys = PlainEntry(document);
    keys.background = 1;
    Start({keys});
    EditRow(0, [&](HWND dialog) {
        // End picks the last of the modes 0, 1 and 2, which is Maximized.
        PressOnControl(dialog, IDC_RUNMODE, Qt::Key_End);
        EXPECT_EQ(ChosenItem(dialog, IDC_RUNMODE), 2);
        EXPECT_EQ(Entry(0).runMode, 2) << "taken at once";
        EXPECT_EQ(Entry(0).background, 0);
        EXPECT_FALSE(ControlChecked(dialog, IDC_BACKGROUND));
        EXPECT_FALSE(ControlEnabled(dialog, IDC_BACKGROUND));
        // Home picks mode 0. The check box can be used again but stays cleared: the earlier tick
        // is not remembered while the dialog is open.
        PressOnControl(dialog, IDC_RUNMODE, Qt::Key_Home);
        EXPECT_EQ(Entry(0).runMode, 0);
        EXPECT_TRUE(ControlEnabled(dialog, IDC_BACKGROUND));
        EXPECT_FALSE(ControlChecked(dialog, IDC_BACKGROUND));
        ClickControl(dialog, IDCANCEL);
    });
    // Both values were changed in the live entry, so Cancel has to bring them back from what the
    // dialog kept at its opening.
    EXPECT_EQ(Entry(0).runMode, 0);
    EXPECT_EQ(Entry(0).background, 1);
}

TEST_F(EntrySettingsTest, EmptyingTheFileDisablesOkAndTypingACommandLineEnablesIt) {
    Start({PlainEntry(File("report.txt"))});
    EditRow(0, [&](HWND dialog) {
        TypeIntoControl(dialog, IDC_WATCHED_FILE, "");
        EXPECT_FALSE(ControlEnabled(dialog, IDOK));
        // OK becomes available although the file field is still empty. An empty file can therefore
        // reach OK, which has to refuse it by itself.
        TypeIntoControl(dialog, IDC_COMMAND_LINE, "/usr/bin/true");
        EXPECT_TRUE(ControlEnabled(dialog, IDOK));
        TypeIntoControl(dialog, IDC_COMMAND_LINE, "");
        EXPECT_FALSE(ControlEnabled(dialog, IDOK));
        ClickControl(dialog, IDCANCEL);
    });
}

TEST_F(EntrySettingsTest, ANewFileMovesTheSectionAndTheRowBeforeAnyCheck) {
    const std::string old = File("old.txt");
    const std::string renamed = File("new.txt", kOtherTime);
    const std::string missing = files_.PathOf("missing-program");
    Start({PlainEntry(old)});
    // The expectations in the callback run only if the box opens. This flag makes the test fail
    // when it does not.
    bool checkedInsideBox = false;
    EditRow(0, [&](HWND dialog) {
        TypeIntoControl(dialog, IDC_WATCHED_FILE, renamed);
        // The missing program makes the path check stop OK halfway, which opens a box at the
        // moment between moving the section and finishing.
        TypeIntoControl(dialog, IDC_COMMAND_LINE, missing);
        ScriptMessageBoxAnswers({{IDCANCEL, [&] {
                                      checkedInsideBox = true;
                                      EXPECT_FALSE(ProfileHasSection(old));
                                      EXPECT_TRUE(ProfileHasSection(renamed));
                                      // A plain entry launches its own file, so the old path is
                                      // still the command line here: the section was moved with
                                      // the entry's stored settings, and the typed command is not
                                      // in it yet.
                                      EXPECT_EQ(ProfileValue(renamed, "ToLaunch"), old)
                                          << "written before the fields are taken";
                                      EXPECT_EQ(ListedFiles(), (std::vector<std::string>{renamed}));
                                      EXPECT_EQ(ListBoxRows(),
                                                (std::vector<std::string>{RowFor(renamed)}));
                                      EXPECT_EQ(SelectedRow(), 0);
                                  }}});
        ClickControl(dialog, IDOK);
        ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
        EXPECT_EQ(MessageBoxesShown()[0].text, "The path " + missing + " is invalid");
        EXPECT_EQ(MessageBoxesShown()[0].owner, dialog);
        EXPECT_TRUE(DialogIsOpen(dialog));
        // The IDCANCEL given to the box only returned to the dialog; this click is what closes it.
        ClickControl(dialog, IDCANCEL);
    });
    EXPECT_TRUE(checkedInsideBox);
    // Cancel keeps the file that the stopped OK took, and puts the command line back.
    EXPECT_EQ(FieldText(Entry(0).watchedPath), renamed);
    EXPECT_EQ(FieldText(Entry(0).commandLine), old);
    EXPECT_EQ(ProfileValue(renamed, "ToLaunch"), old);
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{renamed}));
}

// Two files that differ in one letter's case. If the dialog compared paths without regard to case,
// it would take the typed one for the same file and keep the upper-case section.
TEST_F(EntrySettingsTest, AChangeOfLetterCaseIsAnotherFile) {
    const std::string upper = File("Report.txt");
    const std::string lower = File("report.txt", kOtherTime);
    Start({PlainEntry(upper)});
    EditRow(0, [&](HWND dialog) {
        TypeIntoControl(dialog, IDC_WATCHED_FILE, lower);
        ClickControl(dialog, IDOK);
    });
    EXPECT_EQ(FieldText(Entry(0).watchedPath), lower);
    EXPECT_FALSE(ProfileHasSection(upper));
    EXPECT_TRUE(ProfileHasSection(lower));
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{lower}));
    EXPECT_EQ(ListBoxRows(), (std::vector<std::string>{RowFor(lower)}));
}

TEST_F(EntrySettingsTest, AFileSharedWithAnotherEntryKeepsItsSection) {
    const std::string shared = File("shared.txt");
    const std::string other = File("other.txt");
    // Two entries on one path use one section. Moving row 0 away must not delete it, because row 1
    // still reads its settings from it.
    Start({PlainEntry(shared), PlainEntry(shared)});
    EditRow(0, [&](HWND dialog) {
        TypeIntoControl(dialog, IDC_WATCHED_FILE, other);
        ClickControl(dialog, IDOK);
    });
    EXPECT_EQ(WatchedPaths(), (std::vector<std::string>{other, shared}));
    EXPECT_EQ(ProfileValue(shared, "ToLaunch"), shared) << "the other entry's settings stay";
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{other, shared}));
}

TEST_F(EntrySettingsTest, OkTakesTheFieldsAndAnEmptiedWorkingDirectoryKeepsTheOldOne) {
    const std::string document = File("report.txt");
    const std::string program = File("tool.txt");
    Start({PlainEntry(document)});
    EditRow(0, [&](HWND dialog) {
        // The program exists and the argument follows it after a blank, so the path check passes
        // on the first word and no box appears.
        TypeIntoControl(dialog, IDC_COMMAND_LINE, program + " -v");
        // An empty working directory does not overwrite the stored one; the entry and the profile
        // both keep the old directory.
        TypeIntoControl(dialog, IDC_WORKDIR, "");
        PressOnControl(dialog, IDC_RUNMODE, Qt::Key_Down);
        ClickControl(dialog, IDC_BACKGROUND);
        // Track starts as ticked, so one click clears it. The entry holds it as the text 0, not as
        // a number.
        ClickControl(dialog, IDC_TRACK);
        ClickControl(dialog, IDOK);
    });
    const WatchEntry& entry = Entry(0);
    EXPECT_EQ(FieldText(entry.commandLine), program + " -v");
    EXPECT_EQ(FieldText(entry.workDir), files_.Path() + "/");
    EXPECT_EQ(entry.runMode, 1);
    EXPECT_EQ(entry.background, 1);
    EXPECT_EQ(FieldText(entry.track), "0");
    EXPECT_EQ(ProfileValue(document, "ToLaunch"), program + " -v");
    EXPECT_EQ(ProfileValue(document, "WorkDir"), files_.Path() + "/");
    EXPECT_EQ(ProfileValue(document, "RunMode"), "1");
    EXPECT_EQ(ProfileValue(document, "Background"), "1");
    EXPECT_EQ(ProfileValue(document, "Track"), "0");
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(EntrySettingsTest, BrowseWithAnEmptyWorkingDirectoryDerivesItIntoTheEntryOnly) {
    const std::string document = File("report.txt");
    // Lies one directory below the document, so that a directory derived from the program can be
    // told from the entry's original one.
    const std::string editor = File("apps/edit.txt");
    Start({PlainEntry(document)});
    EditRow(0, [&](HWND dialog) {
        TypeIntoControl(dialog, IDC_WORKDIR, "");
        ScriptOpenDialogAnswers({ChosenInOpenDialog({editor})});
        ClickControl(dialog, IDC_BROWSE);
        EXPECT_EQ(ControlText(dialog, IDC_COMMAND_LINE), editor);
        EXPECT_EQ(FieldText(Entry(0).commandLine), editor);
        // The chosen path without its file name, trailing slash kept: apps/edit.txt gives apps/.
        EXPECT_EQ(FieldText(Entry(0).workDir), files_.Path() + "/apps/");
        EXPECT_EQ(ControlText(dialog, IDC_WORKDIR), "") << "the field stays empty";
        // The field is still empty at OK, and an empty field leaves the entry's directory alone.
        // That is why the one derived by Browse survives instead of being blanked.
        ClickControl(dialog, IDOK);
    });
    EXPECT_EQ(FieldText(Entry(0).workDir), files_.Path() + "/apps/");
    EXPECT_EQ(ProfileValue(document, "WorkDir"), files_.Path() + "/apps/");
    ASSERT_EQ(OpenDialogRequestsMade().size(), 1u)
        << ::testing::PrintToString(OpenDialogRequestsMade());
    EXPECT_EQ(OpenDialogRequestsMade()[0].title, "Browse");
}

TEST_F(EntrySettingsTest, BrowseTakesTheFirstChosenFileQuotedWhenItHoldsABlank) {
    const std::string document = File("report.txt");
    const std::string spaced = File("My Apps/one tool.txt");
    const std::string second = File("My Apps/two.txt");
    struct Case {
        std::vector<std::string> chosen;
        std::string commandLine;
    };
    // The directory My Apps holds a blank, so even two.txt needs quotes. The last two cases choose
    // the same files in both orders, which shows that the first chosen one is taken and the rest
    // are ignored.
    const Case cases[] = {
        {{spaced}, "\"" + spaced + "\""},
        {{second, spaced}, QuoteCommandWord(second)},
        {{spaced, second}, "\"" + spaced + "\""},
    };
    Start({PlainEntry(document)});
    for (const Case& c : cases) {
        EditRow(0, [&](HWND dialog) {
            ScriptOpenDialogAnswers({ChosenInOpenDialog(c.chosen)});
            ClickControl(dialog, IDC_BROWSE);
            EXPECT_EQ(ControlText(dialog, IDC_COMMAND_LINE), c.commandLine);
            // Cancel puts the document back as the command line, so each round starts from the
            // same entry.
            ClickControl(dialog, IDCANCEL);
        });
    }
}

// The busy policy, the grace and the content switch go with the section to the new path; the
// old file's content fingerprint does not.
TEST_F(EntrySettingsTest, ANewFileTakesTheLaunchOptionsAlong) {
    const std::string old = File("old.txt");
    const std::string renamed = File("new.txt", kOtherTime);
    std::string profile = ProfileText({PlainEntry(old)});
    // The added keys have to land inside the entry's own section, so a line known to be in it is
    // looked up first.
    const std::size_t track = profile.find("Track=1\n");
    ASSERT_NE(track, std::string::npos) << profile;
    // Track=1 and its line end are 8 characters, so the insertion point is the start of the next
    // line and no existing line is split.
    profile.insert(track + 8,
                   "Busy=1\nGrace=42\nContentOnly=1\n"
                   "Content=ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n");
    session_ = std::make_unique<ProgramSession>(profile);
    // The print must be held before the change; otherwise finding none at the end would prove
    // nothing.
    ASSERT_NE(HeldContentPrint(Entry(0)), nullptr);
    EditRow(0, [&](HWND dialog) {
        TypeIntoControl(dialog, IDC_WATCHED_FILE, renamed);
        ClickControl(dialog, IDOK);
    });
    EXPECT_FALSE(ProfileHasSection(old));
    EXPECT_EQ(ProfileValue(renamed, "Busy"), "1");
    EXPECT_EQ(ProfileValue(renamed, "Grace"), "42");
    EXPECT_EQ(ProfileValue(renamed, "ContentOnly"), "1");
    // The print describes the old file's content. Carried along, it would be compared with a file
    // that it was not made from.
    EXPECT_EQ(ProfileValue(renamed, "Content"), "<missing>");
    EXPECT_EQ(Entry(0).busy, BusyPolicy::kQueue);
    EXPECT_EQ(Entry(0).graceSeconds, 42);
    EXPECT_TRUE(Entry(0).contentOnly);
    EXPECT_EQ(HeldContentPrint(Entry(0)), nullptr);
}

TEST_F(EntrySettingsTest, ABrowsedPathThatDoesNotFitLeavesTheCommandLine) {
    const std::string document = File("report.txt");
    // The name parts of 120 and 140 characters each fit the file system's limit of 255, so the
    // file can be created, but together with the slash they make 261 bytes, more than the 253 that
    // the entry takes.
    const std::string tooLong = File(std::string(120, 'd') + "/" + std::string(140, 'f'));
    Start({PlainEntry(document)});
    EditRow(0, [&](HWND dialog) {
        ScriptOpenDialogAnswers({ChosenInOpenDialog({tooLong})});
        ScriptMessageBoxAnswers({{IDOK, {}}});
        ClickControl(dialog, IDC_BROWSE);
        // Neither the control nor the entry takes a shortened path; a cut path could name some
        // other file.
        EXPECT_EQ(ControlText(dialog, IDC_COMMAND_LINE), document);
        EXPECT_EQ(FieldText(Entry(0).commandLine), document);
        ClickControl(dialog, IDCANCEL);
    });
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(MessageBoxesShown()[0].caption, "Invalid Path");
    EXPECT_NE(MessageBoxesShown()[0].text.find(tooLong), std::string::npos);
}

TEST_F(EntrySettingsTest, ACancelledBrowsePutsTheStoredCommandLineBack) {
    const std::string document = File("report.txt");
    Start({PlainEntry(document)});
    EditRow(0, [&](HWND dialog) {
        // Text that is only typed has not reached the entry. A cancelled Browse refills the
        // control from the entry, so this text is lost.
        TypeIntoControl(dialog, IDC_COMMAND_LINE, "/typed/but/not/taken");
        ScriptOpenDialogAnswers({CancelledOpenDialog()});
        ClickControl(dialog, IDC_BROWSE);
        EXPECT_EQ(ControlText(dialog, IDC_COMMAND_LINE), document);
        ClickControl(dialog, IDCANCEL);
    });
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(EntrySettingsTest, ARunModeOutsideTheListOpensWithNothingChosen) {
    const std::string document = File("report.txt");
    EntrySectionKeys keys = PlainEntry(document);
    // The list has the modes 0 to 2, so 5 matches no item and the dialog shows no choice.
    keys.runMode = 5;
    Start({keys});
    EditRow(0, [&](HWND dialog) {
        EXPECT_EQ(ChosenItem(dialog, IDC_RUNMODE), -1);
        ClickControl(dialog, IDOK);
    });
    // OK stores what the list reports, and without a choice that is -1. The 5 from the profile is
    // not kept.
    EXPECT_EQ(Entry(0).runMode, -1);
    EXPECT_EQ(ProfileValue(document, "RunMode"), "-1");
}

TEST_F(EntrySettingsTest, AFailedPathCheckKeepsTheDialogAndCancelRestoresAllButTrack) {
    const std::string document = File("report.txt");
    const std::string missing = files_.PathOf("no-such-program");
    Start({PlainEntry(document)});
    EditRow(0, [&](HWND dialog) {
        // Every field but the file is changed, so that after Cancel it shows which of them are
        // restored. The missing program is what stops OK.
        TypeIntoControl(dialog, IDC_COMMAND_LINE, missing);
        TypeIntoControl(dialog, IDC_WORKDIR, "/tmp/");
        PressOnControl(dialog, IDC_RUNMODE, Qt::Key_Down);
        ClickControl(dialog, IDC_BACKGROUND);
        ClickControl(dialog, IDC_TRACK);
        ScriptMessageBoxAnswers({{IDCANCEL, {}}});
        ClickControl(dialog, IDOK);
        EXPECT_TRUE(DialogIsOpen(dialog));
        // The fields are taken before the path is checked, so the entry already holds the missing
        // program while the dialog stays open.
        EXPECT_EQ(FieldText(Entry(0).commandLine), missing) << "what OK took stays taken";
        ClickControl(dialog, IDCANCEL);
    });
    const WatchEntry& entry = Entry(0);
    EXPECT_EQ(FieldText(entry.commandLine), document);
    EXPECT_EQ(FieldText(entry.workDir), files_.Path() + "/");
    EXPECT_EQ(entry.runMode, 0);
    EXPECT_EQ(entry.background, 0);
    // Track is not among the settings that Cancel restores, so the 0 taken by the stopped OK stays
    // and is saved with the section.
    EXPECT_EQ(FieldText(entry.track), "0") << "Track keeps what OK set";
    EXPECT_EQ(ProfileValue(document, "Track"), "0");
    EXPECT_EQ(ProfileValue(document, "ToLaunch"), document);
}

TEST_F(EntrySettingsTest, AFieldTooLongForTheEntryIsRefusedAtOkAndNothingIsCut) {
    const std::string document = File("report.txt");
    struct Case {
        int field;
        const char* label;
    };
    const Case cases[] = {
        {IDC_WATCHED_FILE, "File to be Monitored"},
        {IDC_COMMAND_LINE, "Command Line"},
        {IDC_WORKDIR, "Working Directory"},
    };
    Start({PlainEntry(document)});
    for (const Case& c : cases) {
        // Boxes from earlier rounds stay recorded, so the count is taken before each round and has
        // to grow by one.
        const std::size_t boxesBefore = MessageBoxesShown().size();
        EditRow(0, [&](HWND dialog) {
            // The slash and 253 letters make 254 bytes, one more than fits, so this tests the
            // limit at its edge.
            TypeIntoControl(dialog, c.field, "/" + std::string(253, 'x'));
            ScriptMessageBoxAnswers({{IDOK, {}}});
            ClickControl(dialog, IDOK);
            EXPECT_TRUE(DialogIsOpen(dialog)) << c.label;
            EXPECT_EQ(FocusedDlgItem(dialog), c.field) << "the field to shorten";
            ClickControl(dialog, IDCANCEL);
        });
        ASSERT_EQ(MessageBoxesShown().size(), boxesBefore + 1)
            << c.label << "\n"
            << ::testing::PrintToString(MessageBoxesShown());
        const MessageBoxShown& box = MessageBoxesShown().back();
        EXPECT_EQ(box.caption, "Text Too Long");
        EXPECT_EQ(box.text, std::string("The text in \"") + c.label +
                                "\" is too long: at most 253 bytes fit. Shorten it, or "
                                "choose Cancel to keep the settings as they were.");
        EXPECT_EQ(box.flags, MB_OK | MB_ICONSTOP);
        // A refusal for length comes before any field is taken, so the entry keeps its three texts
        // whichever field was too long.
        EXPECT_EQ(FieldText(Entry(0).watchedPath), document);
        EXPECT_EQ(FieldText(Entry(0).commandLine), document);
        EXPECT_EQ(FieldText(Entry(0).workDir), files_.Path() + "/");
    }
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{document}));
    EXPECT_EQ(ProfileValue(document, "ToLaunch"), document);
    EXPECT_EQ(ProfileValue(document, "WorkDir"), files_.Path() + "/");
}

TEST_F(EntrySettingsTest, AFileThatCannotBeWatchedIsRefusedAtOk) {
    const std::string document = File("report.txt");
    struct Case {
        std::string typed;
        std::string text;
        std::string caption;
    };
    // A path with both blanks and double quotes in its name. It is refused for the name alone; no
    // such file is created.
    const std::string unquotable = files_.PathOf("a \"b\" c.txt");
    const Case cases[] = {
        {"", "\"File to be Monitored\" is empty: enter the full path of the file to watch.",
         "Invalid Path"},
        {unquotable, "The path " + unquotable + " cannot be watched", "Invalid Path"},
    };
    Start({PlainEntry(document)});
    for (const Case& c : cases) {
        EditRow(0, [&](HWND dialog) {
            TypeIntoControl(dialog, IDC_WATCHED_FILE, c.typed);
            // Emptying the file field disables OK, and typing a command line enables it again.
            // Without this line the click in the first case would do nothing.
            TypeIntoControl(dialog, IDC_COMMAND_LINE, document);
            ScriptMessageBoxAnswers({{IDOK, {}}});
            ClickControl(dialog, IDOK);
            EXPECT_TRUE(DialogIsOpen(dialog));
            ClickControl(dialog, IDCANCEL);
        });
        ASSERT_FALSE(MessageBoxesShown().empty());
        EXPECT_EQ(MessageBoxesShown().back().text, c.text);
        EXPECT_EQ(MessageBoxesShown().back().caption, c.caption);
        EXPECT_EQ(FieldText(Entry(0).watchedPath), document);
        EXPECT_EQ(ListedFiles(), (std::vector<std::string>{document}));
    }
}

TEST_F(EntrySettingsTest, NoAssociationAtOkAsksAndCancelKeepsTheDialog) {
    const std::string document = File("report.txt");
    const std::string unassociated = File("data.zzz");
    Start({PlainEntry(document)});
    ChooseMenuItem(MainWindow, IDM_ASSOCIATION_WARNING);
    // Lets the program handle the menu command before the dialog is opened.
    Pump();
    EditRow(0, [&](HWND dialog) {
        TypeIntoControl(dialog, IDC_COMMAND_LINE, unassociated);
        // The first OK is stopped by Cancel in the question. The second asks the same question
        // again, as nothing was remembered, and the answer OK lets it through.
        ScriptMessageBoxAnswers({{IDCANCEL, {}}, {IDOK, {}}});
        ClickControl(dialog, IDOK);
        EXPECT_TRUE(DialogIsOpen(dialog));
        ClickControl(dialog, IDOK);
    });
    ASSERT_EQ(MessageBoxesShown().size(), 2u) << ::testing::PrintToString(MessageBoxesShown());
    for (const MessageBoxShown& box : MessageBoxesShown()) {
        EXPECT_EQ(box.text, "There is no association for " + unassociated);
        EXPECT_EQ(box.caption, "No Association");
        EXPECT_EQ(box.flags, MB_OKCANCEL | MB_ICONEXCLAMATION);
    }
    // The unassociated file is stored after all: the question is a warning that the user may
    // override, not a refusal.
    EXPECT_EQ(ProfileValue(document, "ToLaunch"), unassociated);
}

TEST_F(EntrySettingsTest, HelpAsksForTheEntrySettingsTopic) {
    Start({PlainEntry(File("report.txt"))});
    EditRow(0, [&](HWND dialog) {
        ClickControl(dialog, IDC_HELP);
        ClickControl(dialog, IDCANCEL);
    });
    ASSERT_EQ(HelpRequestsMade().size(), 1u) << ::testing::PrintToString(HelpRequestsMade());
    const HelpRequest& request = HelpRequestsMade()[0];
    // Help is asked for in the main window's name, although the button is in the dialog.
    EXPECT_EQ(request.window, MainWindow);
    EXPECT_EQ(request.file, "ondrel.hlp");
    EXPECT_EQ(request.command, HELP_PARTIALKEY);
    EXPECT_EQ(request.key, "Edit File Settings");
    // The key is not the topic's id; the help view has to find the topic called settings from it.
    EXPECT_EQ(CurrentHelpView().page, HelpPage::Topic);
    EXPECT_EQ(CurrentHelpView().topicId, "settings");
}

TEST_F(EntrySettingsTest, WithNoRowSelectedEditSaysSoWithoutIconOrBeep) {
    // Without entries there is no row that could be selected.
    Start({});
    ASSERT_TRUE(ChooseMenuItem(MainWindow, IDM_EDIT_SETTINGS));
    // The chosen command is handled in Pump, so its answer has to be scripted before that call.
    ScriptMessageBoxAnswers({{IDOK, {}}});
    Pump();
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(MessageBoxesShown()[0].text, "No file selected!");
    EXPECT_EQ(MessageBoxesShown()[0].caption, "ERROR");
    EXPECT_EQ(MessageBoxesShown()[0].flags, MB_OK);
    EXPECT_TRUE(BeepsMade().empty());
}

TEST_F(EntrySettingsTest, ADialogThatCannotBeMadeIsReportedAndTheEntryStaysAsItWas) {
    const std::string document = File("report.txt");
    Start({PlainEntry(document)});
    // The program's resources without the dialog's template.
    static ResourceScript withoutDialog = OndrelResources;
    std::erase_if(withoutDialog.dialogs, [](const DialogTemplate& dialog) {
        return std::string(dialog.name) == "ODL_FILESETTINGS_DLG";
    });
    RegisterResourceScript(&withoutDialog);
    ClickListRow(0);
    Pump();
    ScriptMessageBoxAnswers({{IDOK, {}}});
    // Enter is pressed by hand here: EditRow expects its action to run inside the dialog, and no
    // dialog opens in this test.
    QTest::keyClick(ListWidget(), Qt::Key_Return);
    Pump();
    // Put back before the assertions, since a failing ASSERT leaves the test at once and later
    // tests would then run without the dialog.
    RegisterResourceScript(&OndrelResources);
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(MessageBoxesShown()[0].text, "Unable to create Dialog Box ODL_DLG_FILESETTINGS");
    EXPECT_EQ(MessageBoxesShown()[0].caption, "ERROR!");
    EXPECT_EQ(MessageBoxesShown()[0].flags, MB_OK);
    EXPECT_EQ(MessageBoxesShown()[0].owner, MainWindow);
    EXPECT_EQ(FieldText(Entry(0).commandLine), document);
    EXPECT_EQ(ProfileValue(document, "Date/Time"), FormatStampText(Entry(0)))
        << "the section is saved after the dialog whatever its outcome";
}

TEST_F(EntrySettingsTest, CancelStillRewritesTheSectionFromTheEntry) {
    const std::string document = File("report.txt");
    Start({PlainEntry(document)});
    // The profile starts without this key, so its presence after Cancel can only come from the
    // section being written again.
    ASSERT_EQ(ProfileValue(document, "Date/Time"), "<missing>");
    EditRow(0, [&](HWND dialog) { ClickControl(dialog, IDCANCEL); });
    EXPECT_EQ(ProfileValue(document, "Date/Time"), FormatStampText(Entry(0)));
}

// The theme icon of the application that opens .txt documents in the test desktop.
std::string InstallRecorderIcon(QRgb color) {
    // The icon goes under the data directory of the test desktop, laid out as a freedesktop icon
    // theme: an index file and a directory per size.
    const std::string themes = UseTestDesktop().dataHome + "/icons/hicolor";
    std::filesystem::create_directories(themes + "/32x32/apps");
    // The directory named in the index must match the one that was created, or the theme lookup
    // finds no icon. The unnamed stream is closed at the end of the statement, so the file is
    // complete before the theme is used.
    std::ofstream(themes + "/index.theme") << "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n"
                                              "[32x32/apps]\nSize=32\nType=Fixed\n";
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(color);
    const std::string path = themes + "/32x32/apps/" + kRecorderIconName + ".png";
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    // The offscreen platform has no icon theme of its own; a desktop's platform gives these.
    QIcon::setThemeSearchPaths({QString::fromStdString(UseTestDesktop().dataHome + "/icons")});
    QIcon::setThemeName("hicolor");
    return path;
}

TEST_F(EntrySettingsTest, ThePreviewDrawsTheApplicationsIconWithoutRepaintingInALoop) {
    // Installed before the program starts, so that the icon can be found when the dialog first
    // paints.
    InstallRecorderIcon(qRgb(255, 0, 0));
    const std::string document = File("report.txt");
    const std::string unassociated = File("data.zzz");
    Start({PlainEntry(document)});
    EditRow(0, [&](HWND dialog) {
        const PixelRect area = DlgItemPlace(dialog, IDC_ICON_AREA);
        // A point 16 pixels in from the area's corner lies inside the 32 pixel icon. Window
        // colours hold red in the lowest byte, so red is 0x000000FF here, unlike in the QRgb value
        // that filled the image.
        EXPECT_EQ(DrawnPixel(dialog, area.x + 16, area.y + 16), 0x000000FFu) << "the red icon";
        // The area's last pixel, at its lower right corner, lies outside the icon and shows the
        // fill.
        const DWORD background =
            DrawnPixel(dialog, area.x + area.width - 1, area.y + area.height - 1);
        EXPECT_EQ(background, GetSysColor(COLOR_BTNFACE)) << "the area is filled first";
        // Painting that asks for another paint would raise this count in each round that the
        // dialog runs. Five quiet rounds show that it settles.
        const int paints = DialogPaintCount(dialog);
        for (int round = 0; round < 5; ++round) {
            LetDialogRun();
        }
        EXPECT_EQ(DialogPaintCount(dialog), paints) << "drawing the icon paints nothing";

        // Browse to a document without an application: the area is only filled.
        ScriptOpenDialogAnswers({ChosenInOpenDialog({unassociated})});
        ClickControl(dialog, IDC_BROWSE);
        LetDialogRun();
        // The pixel that was red has the fill colour again, so the previous icon was wiped when
        // the new document had none.
        EXPECT_EQ(DrawnPixel(dialog, area.x + 16, area.y + 16), background);
        ClickControl(dialog, IDCANCEL);
    });
}

}  // namespace
