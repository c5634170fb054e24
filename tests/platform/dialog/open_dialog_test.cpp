// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dialog/commdlg.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "tests/support/test_files.h"

namespace {

// Runs GetOpenFileName against scripted answers and checks the text, offsets, error code and owner
// state it leaves behind. A test first queues answers with ScriptOpenDialogAnswers, then builds a
// BrowseRequest and calls Run, so the order matters. The early tests supply chosen paths or a
// cancel directly. The RealOpenDialog tests instead supply typed text and a directory with files
// in it, then look at what the dialog showed or returned.
constexpr char kFilter[] = "All Files (*.*)\0*.*\0";

// The Open dialog as the program asks for it when browsing for files.
struct BrowseRequest {
    // The request points into this object's own file and title buffers, so a copy would still
    // write into the original's. The zero fill lets Text() read an empty string when the dialog
    // stores nothing.
    explicit BrowseRequest(DWORD fileSize = 1024, const char* initialDir = nullptr)
        : file(fileSize, '\0') {
        request.lStructSize = sizeof request;
        request.lpstrFilter = kFilter;
        request.nFilterIndex = 1;
        request.lpstrFile = file.data();
        request.nMaxFile = fileSize;
        request.lpstrFileTitle = title;
        request.nMaxFileTitle = sizeof title;
        request.lpstrInitialDir = initialDir;
        request.lpstrTitle = "Browse";
        // The must-exist flag is left out on purpose: a test below relies on a missing file's name
        // being accepted.
        request.Flags = OFN_ALLOWMULTISELECT;
    }
    BOOL Run() { return GetOpenFileName(&request); }
    std::string Text() const { return file.data(); }

    std::vector<char> file;
    char title[256] = {};
    OPENFILENAME request{};
};

struct SelectionCase {
    std::vector<std::string> chosen;
    std::string text;
};

TEST(OpenDialog, SelectionTextForOneSeveralAndBlankNames) {
    // One file comes back as its full path; several come back as the shared directory followed by
    // bare names. Only the parts that hold a blank are quoted.
    const std::vector<SelectionCase> cases = {
        {{"/home/ann/report.txt"}, "/home/ann/report.txt"},
        {{"/home/ann/a.txt", "/home/ann/b.txt", "/home/ann/c.txt"}, "/home/ann a.txt b.txt c.txt"},
        {{"/home/ann/My Notes.txt"}, "\"/home/ann/My Notes.txt\""},
        {{"/home/ann/My Docs/a b.txt", "/home/ann/My Docs/c.txt"},
         "\"/home/ann/My Docs\" \"a b.txt\" c.txt"},
    };
    for (const SelectionCase& c : cases) {
        // An answer holds a cancel mark, the chosen paths and the typed text, in that order.
        ScriptOpenDialogAnswers({{false, c.chosen, ""}});
        BrowseRequest browse;
        ASSERT_TRUE(browse.Run());
        EXPECT_EQ(browse.Text(), c.text);
        EXPECT_EQ(CommDlgExtendedError(), 0u);
    }
}

TEST(OpenDialog, OneFileGivesItsNameAndExtensionPlaces) {
    ScriptOpenDialogAnswers({{false, {"/srv/data/notes.md"}, ""}});
    BrowseRequest browse;
    ASSERT_TRUE(browse.Run());
    // "/srv/data/" takes 10 characters, so the name starts at 10; "notes." takes 6 more, so the
    // extension starts at 16, after the dot.
    EXPECT_EQ(browse.request.nFileOffset, 10);
    EXPECT_EQ(browse.request.nFileExtension, 16);
    EXPECT_STREQ(browse.title, "notes.md");
}

TEST(OpenDialog, ASelectionThatDoesNotFitIsRefusedWithBufferTooSmall) {
    const std::vector<std::string> chosen = {"/d/aa", "/d/bb"};  // "/d aa bb": 8 characters
    // Two runs follow, so two answers are queued.
    ScriptOpenDialogAnswers({{false, chosen, ""}, {false, chosen, ""}});
    // The size counts the terminating zero: 8 characters need 9 bytes, and 8 bytes are one too
    // few.
    BrowseRequest fits(9);
    ASSERT_TRUE(fits.Run());
    EXPECT_EQ(fits.Text(), "/d aa bb");
    BrowseRequest tooSmall(8);
    EXPECT_FALSE(tooSmall.Run());
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_EQ(tooSmall.Text(), "");
}

TEST(OpenDialog, CancelIsNoError) {
    ScriptOpenDialogAnswers({{true, {}, ""}});
    BrowseRequest browse;
    EXPECT_FALSE(browse.Run());
    // Run returns FALSE both for a cancel and for a refusal; only this code tells them apart.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

class RealOpenDialog : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"a b.txt", "c.txt"}) {
            files.WriteFile(name, "x");
        }
    }

    // Answers with typed text in place of chosen paths. Any FALSE from Run, an error included,
    // reads as "<cancelled>".
    std::string Chosen(const std::string& typed) {
        ScriptOpenDialogAnswers({{false, {}, typed}});
        BrowseRequest browse(1024, directory.c_str());
        return browse.Run() ? browse.Text() : "<cancelled>";
    }

    TemporaryDirectory files{"ondrel-open"};
    // Must stay declared after files, because members are initialised in order of declaration and
    // this one reads its path.
    const std::filesystem::path directory{files.Path()};
};

TEST_F(RealOpenDialog, ShowsTheTitleTheFilterAndTheDirectoryItWasAskedFor) {
    // The result is dropped; the call is made only so that a dialog gets shown and recorded.
    Chosen("\"c.txt\"");
    ASSERT_EQ(OpenDialogsShown().size(), 1u);
    const OpenDialogView& shown = OpenDialogsShown()[0];
    EXPECT_EQ(shown.title, "Browse");
    EXPECT_EQ(shown.filters, (std::vector<std::string>{"All Files (*.*) (*)"}))
        << "*.* names every file, with a dot or without";
    EXPECT_TRUE(shown.severalFiles);
    EXPECT_EQ(std::filesystem::path(shown.directory), directory);
}

TEST_F(RealOpenDialog, SeveralTypedNamesComeBackAsDirectoryAndNames) {
    // The typed quotes around c.txt disappear, since quoting is decided afresh by blanks. The bare
    // directory here assumes a temporary path without blanks.
    EXPECT_EQ(Chosen("\"a b.txt\" \"c.txt\""), directory.string() + " \"a b.txt\" c.txt");
}

// Without the must-exist flag, a name typed for a file not there yet is taken.
TEST_F(RealOpenDialog, ANameOfAFileNotThereYetIsTaken) {
    EXPECT_EQ(Chosen("later.txt"), (directory / "later.txt").string());
}

struct OwnerTicks {
    int count = 0;
    BOOL enabled = TRUE;
};
// Global because the window procedure is a plain function and has no other way to hand its
// findings to the test.
OwnerTicks ownerTicks;

LRESULT TickingOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        ++ownerTicks.count;
        // Sampled during the tick, since the owner is enabled again by the time Run returns.
        ownerTicks.enabled = IsWindowEnabled(window);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// The dialog is modal through the program's loop: its owner is disabled and its timers tick.
TEST_F(RealOpenDialog, TheOwnersTimerTicksWhileTheDialogIsOpen) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = TickingOwnerProc;
    windowClass.lpszClassName = "OpenOwner";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    HWND owner = CreateWindow("OpenOwner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                              nullptr, nullptr, nullptr);
    ShowWindow(owner, SW_SHOW);
    // A minute is long enough that the timer does not run out by itself during the test; FireTimer
    // makes the one tick that is counted.
    SetTimer(owner, 3, 60000, nullptr);
    // Fired before the dialog opens. A count of 1 with the owner disabled shows that the tick was
    // delivered while Run was in progress.
    FireTimer(owner, 3);
    ScriptOpenDialogAnswers({{false, {}, "c.txt"}});
    BrowseRequest browse(1024, directory.c_str());
    browse.request.hwndOwner = owner;
    EXPECT_TRUE(browse.Run());
    EXPECT_EQ(ownerTicks.count, 1);
    EXPECT_FALSE(ownerTicks.enabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

}  // namespace
