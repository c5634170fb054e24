// SPDX-License-Identifier: GPL-3.0-or-later
// What the test seam records, as a failure message prints it: every field by name, texts
// quoted, codes by the names the program writes them with.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/dialog/commdlg.h"
#include "platform/shell/shell.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "tests/support/window_fixture.h"

namespace {

using testing::PrintToString;

// Records come about in two ways here: by calling the program's own functions (MessageBox,
// ShellExecute) and reading back what the seam kept, or by filling in a record by hand. Either way
// PrintToString turns the record into one line that is compared whole, so a renamed, reordered or
// dropped field fails the test. Answers to boxes are scripted before the box is shown. Only the
// last test takes a window from the fixture, since an address has to be that of something real.
TEST(SeamPrinters, ABoxShownPrintsItsTextsFlagsAndAnswerByName) {
    ScriptMessageBoxAnswers({{IDNO, nullptr}});
    // The flags add up to the printed number: 0x0004 for MB_YESNO, 0x0020 for MB_ICONQUESTION and
    // 0x0100 for MB_DEFBUTTON2 make 0x0124.
    MessageBox(nullptr, "Remove \"a.txt\"?\nIt stays on disk.", "Remove",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    // Checked with ASSERT because the next statement indexes the first box, which must exist.
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << ::testing::PrintToString(MessageBoxesShown());
    EXPECT_EQ(PrintToString(MessageBoxesShown()[0]),
              "{owner=null, text=\"Remove \\\"a.txt\\\"?\\nIt stays on disk.\", "
              "caption=\"Remove\", flags=0x0124 (MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2), "
              "answer=IDNO}");
}

// So that a wrong number of boxes can say which boxes there were.
TEST(SeamPrinters, TheBoxesShownPrintOneByOne) {
    // Answers are used up in order: the first box gets IDOK, the second IDCANCEL.
    ScriptMessageBoxAnswers({{IDOK, nullptr}, {IDCANCEL, nullptr}});
    // MB_OK is zero, yet it is expected by name beside MB_ICONSTOP: the kind of buttons is printed
    // even when it sets no bit.
    MessageBox(nullptr, "No file selected!", "Error", MB_OK | MB_ICONSTOP);
    // Here 0x0001, 0x0030 and 0x2000 make 0x2031. The icon takes two bits but is printed as one
    // name, so names cannot be found by testing bit after bit.
    MessageBox(nullptr, "Keep it?", "Warning", MB_OKCANCEL | MB_ICONEXCLAMATION | MB_TASKMODAL);
    EXPECT_EQ(PrintToString(MessageBoxesShown()),
              "{ {owner=null, text=\"No file selected!\", caption=\"Error\", "
              "flags=0x0010 (MB_OK|MB_ICONSTOP), answer=IDOK}, "
              "{owner=null, text=\"Keep it?\", caption=\"Warning\", "
              "flags=0x2031 (MB_OKCANCEL|MB_ICONEXCLAMATION|MB_TASKMODAL), answer=IDCANCEL} }");
}

TEST(SeamPrinters, TheLastLaunchRequestPrintsWhatWasAskedAndWhatCameOfIt) {
    // The start is meant to fail: result=2 is the "file not found" code of ShellExecute, where
    // success is a value above 32. The record is kept for a failed launch too, and count=1 holds
    // only while no earlier launch is counted when this test begins.
    ShellExecute(nullptr, nullptr, "ondrel-no-such-program", "-x \"y\"", "", SW_SHOWMINIMIZED);
    EXPECT_EQ(PrintToString(LastLaunchRequest()),
              "{file=\"ondrel-no-such-program\", parameters=\"-x \\\"y\\\"\", directory=\"\", "
              "showState=SW_SHOWMINIMIZED, result=2, count=1}");
}

TEST(SeamPrinters, EveryOtherRecordPrintsEachFieldByName) {
    const HWND owner = nullptr;
    // Both sides are plain strings, so records of different types can share one table; each is
    // printed while the table is built.
    struct Case {
        std::string printed;
        std::string expected;
    };
    // Values without a name must still show. The flag 0x4000 is printed as a number beside the
    // names, the help command 0x0002 stands as a bare number, and a box whose answer is 0 is told
    // as still open. The open dialog's flags have eight digits where a box's have four, and flags
    // of zero get no parentheses at all. Empty lists print as {}, without the inner blanks of a
    // filled one.
    const Case cases[] = {
        {PrintToString(MessageBoxShown{owner, "", "", MB_OK | 0x4000, 0}),
         "{owner=null, text=\"\", caption=\"\", flags=0x4000 (MB_OK|0x4000), "
         "answer=0 (still open)}"},
        {PrintToString(MenuItemView{"&Open...\tCtrl+O", 101, true, false}),
         "{text=\"&Open...\\tCtrl+O\", command=101, checked=true, separator=false}"},
        {PrintToString(
             MenuPopupView{"&File", {{"E&xit", 105, false, false}, {"", 0, false, true}}}),
         "{text=\"&File\", items={ {text=\"E&xit\", command=105, checked=false, separator=false}, "
         "{text=\"\", command=0, checked=false, separator=true} }}"},
        {PrintToString(MenuPopupView{"&Help", {}}), "{text=\"&Help\", items={}}"},
        {PrintToString(PixelRect{7, 8, 120, 14}), "{x=7, y=8, width=120, height=14}"},
        {PrintToString(DialogFontMetrics{6, 13}), "{averageCharWidth=6, charHeight=13}"},
        {PrintToString(OpenDialogRequest{owner,
                                         "Add Files",
                                         {"Text files|*.txt", "All files|*"},
                                         1,
                                         4096,
                                         OFN_ALLOWMULTISELECT}),
         "{owner=null, title=\"Add Files\", filters={ \"Text files|*.txt\", \"All files|*\" }, "
         "filterIndex=1, maxFile=4096, flags=0x00000200 (OFN_ALLOWMULTISELECT)}"},
        {PrintToString(OpenDialogRequest{owner, "", {}, 0, 260, 0}),
         "{owner=null, title=\"\", filters={}, filterIndex=0, maxFile=260, flags=0x00000000}"},
        {PrintToString(OpenDialogView{"Add Files", {"Text files (*.txt)"}, true, "/tmp/files"}),
         "{title=\"Add Files\", filters={ \"Text files (*.txt)\" }, severalFiles=true, "
         "directory=\"/tmp/files\"}"},
        {PrintToString(HelpRequest{owner, "ondrel.hlp", HELP_PARTIALKEY, "files"}),
         "{window=null, file=\"ondrel.hlp\", command=HELP_PARTIALKEY, key=\"files\"}"},
        {PrintToString(HelpRequest{owner, "ondrel.hlp", 0x0002, ""}),
         "{window=null, file=\"ondrel.hlp\", command=0x0002, key=\"\"}"},
        {PrintToString(HelpView{HelpPage::Search, "/usr/share/ondrel/ondrel.hlp", "", "fil", true}),
         "{page=HelpPage::Search, path=\"/usr/share/ondrel/ondrel.hlp\", topicId=\"\", "
         "searchText=\"fil\", visible=true}"},
        {PrintToString(HelpPage::Missing), "HelpPage::Missing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.printed, c.expected);
    }
}

using SeamPrintersOfAWindow = WindowFixture;

// The null handles above cannot show that a real window is printed by its address. The request is
// filled in by hand, so no help is asked for.
TEST_F(SeamPrintersOfAWindow, AWindowPrintsAsItsAddress) {
    std::ostringstream address;
    address << static_cast<const void*>(window);
    EXPECT_EQ(PrintToString(HelpRequest{window, "", HELP_CONTENTS, ""}),
              "{window=" + address.str() + ", file=\"\", command=HELP_CONTENTS, key=\"\"}");
}

}  // namespace
