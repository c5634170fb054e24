// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog/dialog_box.h"
#include "platform/dialog/dialog_items.h"
#include "platform/dialog/dialog_units.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/resources.h"
#include "platform/window/user.h"

namespace {

// Runs modal dialogs from templates built here and checks layout, focus, keys, notifications, item
// text and results. Most tests go through DialogTest::Run, which queues an action, opens the
// dialog and returns its result; the action works the dialog from inside its loop and must see
// that it ends. TestDialogProc records each command in the shared record, which SetUp clears, and
// the tests read it during or after the run. Tests needing another procedure, an owner window or a
// dialog that does not open call DialogBox or DialogBoxParam directly.
constexpr int kEdit = 201;
constexpr int kCombo = 202;
constexpr int kCheck = 203;
constexpr int kLabel = 204;
constexpr int kCentred = 205;
constexpr int kIcon = 206;
constexpr int kNote = 207;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Serves both as the template and as the source of the expected places, so a changed size needs no
// change in the layout test. The order matters: it is the order in which Tab moves.
std::vector<ControlTemplate> TestControls() {
    return {
        {kEdit, "edit", "", 40, 10, 60, 12, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
        {kCombo, "combobox", "", 40, 26, 60, 40,
         kChild | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS},
        {kCheck, "button", "Check", 40, 42, 60, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
        {kLabel, "static", "&Name:", 4, 12, 34, 8, kChild | SS_LEFT},
        {kCentred, "static", "Centred", 110, 10, 40, 8, kChild | SS_CENTER},
        {kIcon, "static", "NOICON", 110, 26, 21, 20, kChild | SS_ICON},
        {kNote, "static", "Note", 110, 50, 40, 20, kChild | SS_CENTER},  // wraps; fits
        {IDOK, "button", "OK", 10, 60, 40, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {IDCANCEL, "button", "Cancel", 60, 60, 40, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    };
}

// The dialogs made here differ only in name and font, so any difference between their layouts
// comes from the font. The size of 160 x 80 units is repeated in the layout test.
DialogTemplate TestDialog(const char* name, const char* font, int points) {
    return {name,
            "Test",
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
            font,
            points,
            10,
            10,
            160,
            80,
            TestControls()};
}

const ResourceScript& TestScript() {
    // Static, because RegisterResourceScript is given its address and the dialogs are looked up
    // long after this function has returned.
    static const ResourceScript script = {
        {},
        {},
        {},
        {},
        {TestDialog("TEST", "DejaVu Sans", 8),
         TestDialog("TEST_LARGE", "DejaVu Sans", 16),
         TestDialog("TEST_HELV", "Helv", 8),
         TestDialog("TEST_SYSTEM", nullptr, 0),
         {"NARROW",
          "Narrow",
          WS_POPUP | WS_CAPTION,
          nullptr,
          0,
          0,
          0,
          120,
          40,
          {{301, "button", "Track file after shutdown", 4, 4, 20, 10,
            kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
           {302, "button", "Track file after shutdown", 4, 20, 20, 10,
            kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
           {303, "button", "OK", 30, 20, 30, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON}}},
         {"LISTS",
          "Lists",
          WS_POPUP | WS_CAPTION,
          nullptr,
          0,
          0,
          0,
          120,
          40,
          {{401, "combobox", "", 4, 4, 20, 40, kChild | WS_TABSTOP | CBS_DROPDOWNLIST},
           {402, "combobox", "", 4, 22, 20, 40, kChild | WS_TABSTOP | CBS_DROPDOWNLIST},
           {403, "button", "OK", 30, 20, 30, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON}}},
         {"LONG_TEXT",
          "Long text",
          WS_POPUP | WS_CAPTION,
          nullptr,
          0,
          0,
          0,
          120,
          60,
          {{501, "static",
            "A text far too long for the two lines of its box, so that it needs many more of them "
            "to show whole.",
            4, 4, 60, 16, kChild | SS_CENTER},
           {502, "static", "Beside", 70, 12, 40, 8, kChild | SS_LEFT},
           {503, "edit", "", 10, 20, 30, 12, kChild | WS_BORDER | WS_TABSTOP},
           {504, "button", "OK", 10, 40, 30, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON}}},
         {"BROKEN",
          "Broken",
          WS_POPUP,
          nullptr,
          0,
          0,
          0,
          50,
          50,
          {{1, "scrollbar", "", 0, 0, 10, 10, kChild}}}},
    };
    return script;
}

struct Notification {
    int id;
    WORD code;
    // Looked up from the id when the command arrives, not taken from lParam.
    HWND control;
};

// What the test dialog's procedure saw.
struct Seen {
    LPARAM initParam = 0;
    std::vector<Notification> commands;
    bool endOnButtons = true;
};
// Global, since TestDialogProc is a plain function with nowhere else to keep what it saw.
Seen seen;

BOOL TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            seen.initParam = lParam;
            // The three items get indexes 0 to 2, which the selection test relies on. None is
            // selected here, so the list starts without a selection.
            SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Normal"));
            SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>("Minimized"));
            SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>("Maximized"));
            // TRUE leaves the initial focus to the dialog, which gives it to the first tab stop,
            // the edit field.
            return TRUE;
        case WM_COMMAND: {
            const int id = static_cast<int>(wParam);
            // The id is the whole of wParam and the notification code is the high word of lParam,
            // as in Win16.
            seen.commands.push_back(
                {id, HIWORD(static_cast<std::uintptr_t>(lParam)), GetDlgItem(dialog, id)});
            if (seen.endOnButtons && (id == IDOK || id == IDCANCEL)) {
                // 10 and 20 differ from IDOK and IDCANCEL themselves, so a test that gets them
                // knows the command went through this procedure.
                EndDialog(dialog, id == IDOK ? 10 : 20);
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

class DialogTest : public testing::Test {
  protected:
    void SetUp() override {
        RegisterResourceScript(&TestScript());
        // Drops the commands of the test before, as the counts below are exact.
        seen = Seen{};
    }

    // Runs the dialog with a test action inside its loop; gives DialogBoxParam's result.
    int Run(const char* name, std::function<void(HWND)> action, LPARAM param = 0) {
        // Must come before the dialog opens, because DialogBoxParam blocks until the dialog has
        // ended. That also lets actions capture the caller's locals by reference.
        WhenNextDialogOpens(std::move(action));
        const int result = DialogBoxParam(nullptr, name, nullptr, TestDialogProc, param);
        // A dialog that failed to open leaves its action queued; this says so instead of letting
        // the test pass without its checks having run.
        EXPECT_EQ(PendingDialogActions(), 0u) << "the dialog's action never ran";
        return result;
    }

    // Gives copies in order of arrival. It can be called inside an action to see what has come in
    // so far.
    std::vector<Notification> CommandsFrom(int id) {
        std::vector<Notification> from;
        for (const Notification& n : seen.commands) {
            if (n.id == id) {
                from.push_back(n);
            }
        }
        return from;
    }
};

// Turns dialog units into pixels, rounding halves up: 10 units with a base of 7 and a divisor of 4
// give (70 + 2) / 4 = 18, where the exact value is 17.5. Widths divide by 4 and heights by 8.
// Meant for values that are not negative.
int Scaled(int units, int base, int divisor) {
    return static_cast<int>((static_cast<long>(units) * base + divisor / 2) / divisor);
}

TEST_F(DialogTest, PlacesFollowTheDialogFont) {
    struct Layout {
        DialogFontMetrics base;
        std::vector<PixelRect> places;
        PixelRect client;
    };
    auto layoutOf = [this](const char* name) {
        Layout layout;
        Run(name, [&layout](HWND dialog) {
            layout.base = DialogUnitsBase(dialog);
            layout.client = DialogClientPlace(dialog);
            // Places are stored in template order, so index i below means the same control in both
            // lists.
            for (const ControlTemplate& control : TestControls()) {
                layout.places.push_back(DlgItemPlace(dialog, control.id));
            }
            EndDialog(dialog, 0);
        });
        return layout;
    };
    const Layout small = layoutOf("TEST");
    const Layout large = layoutOf("TEST_LARGE");
    // If the larger font gave the same base, checking two layouts would prove no more than
    // checking one.
    EXPECT_GT(large.base.averageCharWidth, small.base.averageCharWidth);
    EXPECT_GT(large.base.charHeight, small.base.charHeight);
    for (const Layout* layout : {&small, &large}) {
        // Each layout is measured against its own base, so the test holds whatever size the fonts
        // have on the machine.
        EXPECT_EQ(layout->client.width, Scaled(160, layout->base.averageCharWidth, 4));
        EXPECT_EQ(layout->client.height, Scaled(80, layout->base.charHeight, 8));
        const std::vector<ControlTemplate> controls = TestControls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const PixelRect& place = layout->places[i];
            EXPECT_EQ(place.x, Scaled(controls[i].x, layout->base.averageCharWidth, 4));
            EXPECT_EQ(place.y, Scaled(controls[i].y, layout->base.charHeight, 8));
            EXPECT_EQ(place.width, Scaled(controls[i].width, layout->base.averageCharWidth, 4))
                << "control " << controls[i].id << " text " << controls[i].text;
            if (controls[i].id != kCombo) {  // a closed drop-down list is one line high
                EXPECT_EQ(place.height, Scaled(controls[i].height, layout->base.charHeight, 8));
            }
        }
    }
    // The dialog fonts of old and the system font are all the desktop's font.
    const Layout helv = layoutOf("TEST_HELV");
    const Layout system = layoutOf("TEST_SYSTEM");
    EXPECT_EQ(helv.base.averageCharWidth, system.base.averageCharWidth);
    EXPECT_EQ(helv.base.charHeight, system.base.charHeight);
}

// The desktop's font and check marks are not those a template was made for: a text that needs
// more room takes it, as far as its neighbour on the right lets it.
TEST_F(DialogTest, ACheckBoxTextTakesTheRoomItNeedsUpToItsNeighbour) {
    PixelRect alone{}, beside{}, neighbour{};
    int templateWidth = 0;
    Run("NARROW", [&](HWND dialog) {
        alone = DlgItemPlace(dialog, 301);
        beside = DlgItemPlace(dialog, 302);
        neighbour = DlgItemPlace(dialog, 303);
        // 20 units is the template width of both check boxes, far less than their text needs.
        templateWidth = Scaled(20, DialogUnitsBase(dialog).averageCharWidth, 4);
        EndDialog(dialog, 0);
    });
    // Box 301 covers rows 4 to 14, above the button that starts at 20, so nothing stands in its
    // way. Box 302 shares rows with the button at x 30 and must stop short of it, ending up
    // narrower than 301 but still wider than its template.
    EXPECT_GT(alone.width, templateWidth);
    EXPECT_GT(beside.width, templateWidth);
    EXPECT_LT(beside.x + beside.width, neighbour.x);
    EXPECT_LT(beside.width, alone.width);
}

// Items come after the list is made; the list widens to show the longest beside its arrow,
// as far as its neighbour on the right lets it.
TEST_F(DialogTest, ADropDownListWidensToItsItemsUpToItsNeighbour) {
    PixelRect aloneBefore{}, alone{}, beside{}, neighbour{}, client{};
    BOOL aloneShowsAll = FALSE;
    int templateWidth = 0;
    Run("LISTS", [&](HWND dialog) {
        // Read before any item is added, to show that the widening comes from the items.
        aloneBefore = DlgItemPlace(dialog, 401);
        for (int id : {401, 402}) {
            for (const char* item : {"Normal", "Minimized", "Maximized"}) {
                SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            }
        }
        // Read straight after the last item, so the new width must be there without the test
        // running the loop again.
        alone = DlgItemPlace(dialog, 401);
        beside = DlgItemPlace(dialog, 402);
        neighbour = DlgItemPlace(dialog, 403);
        client = DialogClientPlace(dialog);
        aloneShowsAll = DlgItemShowsWholeText(dialog, 401);
        templateWidth = Scaled(20, DialogUnitsBase(dialog).averageCharWidth, 4);
        EndDialog(dialog, 0);
    });
    EXPECT_EQ(aloneBefore.width, templateWidth) << "an empty list keeps its template width";
    EXPECT_GT(alone.width, templateWidth);
    EXPECT_TRUE(aloneShowsAll);
    // With no neighbour beside it, the dialog's own edge is the limit.
    EXPECT_LE(alone.x + alone.width, client.width);
    EXPECT_GT(beside.width, templateWidth);
    EXPECT_LT(beside.x + beside.width, neighbour.x);
    EXPECT_LT(beside.width, alone.width);
}

// A text of several lines that needs more of them than its box holds grows downward; what
// stands at or below the box's bottom moves down with it, what stands beside it stays, and the
// dialog grows by as much.
TEST_F(DialogTest, AWrappedTextThatNeedsMoreLinesPushesWhatIsBelowItDown) {
    DialogFontMetrics base{};
    std::vector<PixelRect> places;
    PixelRect client{};
    BOOL textShowsAll = FALSE;
    Run("LONG_TEXT", [&](HWND dialog) {
        base = DialogUnitsBase(dialog);
        for (int id : {501, 502, 503, 504}) {
            places.push_back(DlgItemPlace(dialog, id));
        }
        client = DialogClientPlace(dialog);
        textShowsAll = DlgItemShowsWholeText(dialog, 501);
        EndDialog(dialog, 0);
    });
    // Shorthands for the expected pixel position of a template coordinate.
    auto x = [&base](int units) { return Scaled(units, base.averageCharWidth, 4); };
    auto y = [&base](int units) { return Scaled(units, base.charHeight, 8); };
    const PixelRect& text = places[0];
    // The growth is measured, not assumed, as the number of lines depends on the font. The
    // template height is 16 units, and all shifts below are checked against this one value.
    const int grown = text.height - y(16);
    EXPECT_GT(grown, base.charHeight) << "the text needs more than one more line";
    EXPECT_TRUE(textShowsAll);
    EXPECT_EQ(text.y, y(4));
    EXPECT_EQ(text.width, x(60));
    // The text's box spans 4 to 20. This label starts at 12, above the bottom edge, so it stays.
    EXPECT_EQ(places[1].y, y(12)) << "beside the text";
    // The edit field starts at 20, which is 4 + 16: touching the bottom edge is enough to be
    // moved.
    EXPECT_EQ(places[2].y, y(20) + grown) << "right at the text's bottom";
    EXPECT_EQ(places[3].y, y(40) + grown);
    EXPECT_EQ(places[2].x, x(10));
    EXPECT_EQ(client.width, x(120));
    // The dialog grows by the same amount, so the button at the bottom keeps its distance from the
    // edge.
    EXPECT_EQ(client.height, y(60) + grown);
}

TEST_F(DialogTest, OpensWithItsParameterAndEndsWithEndDialogsResult) {
    int focused = 0;
    const int result = Run(
        "TEST",
        [&focused](HWND dialog) {
            // Read before anything else touches the dialog, so this is the focus it opened with.
            focused = FocusedDlgItem(dialog);
            EndDialog(dialog, 77);
        },
        4242);
    EXPECT_EQ(result, 77);
    EXPECT_EQ(seen.initParam, 4242);
    EXPECT_EQ(focused, kEdit);
}

TEST_F(DialogTest, TemplatesThatCannotBeFoundOrBuiltGiveMinusOne) {
    // Not through Run, whose check for a leftover action would fail when no dialog opens.
    EXPECT_EQ(DialogBox(nullptr, "NO_SUCH_DIALOG", nullptr, TestDialogProc), -1);
    EXPECT_EQ(DialogBox(nullptr, "BROKEN", nullptr, TestDialogProc), -1);
}

TEST_F(DialogTest, TabMovesThroughTheTabStopsInTemplateOrder) {
    std::vector<int> order;
    Run("TEST", [&order](HWND dialog) {
        // Five tab stops but six steps: the sixth entry shows that Tab goes from the last control
        // back to the first. The focus is read before each key, so the first entry is the starting
        // point. Labels and the icon have no WS_TABSTOP and are passed over.
        for (int step = 0; step < 6; ++step) {
            order.push_back(FocusedDlgItem(dialog));
            PressDialogKey(dialog, '\t');
        }
        EndDialog(dialog, 0);
    });
    EXPECT_EQ(order, (std::vector<int>{kEdit, kCombo, kCheck, IDOK, IDCANCEL, kEdit}));
}

TEST_F(DialogTest, EditChangesNotifyForTheUserAndForSetDlgItemText) {
    std::size_t afterSet = 0;
    Run("TEST", [&afterSet, this](HWND dialog) {
        TypeDlgItemText(dialog, kEdit, "typed");
        SetDlgItemText(dialog, kEdit, "set");
        afterSet = CommandsFrom(kEdit).size();  // already there when SetDlgItemText returns
        EndDialog(dialog, 0);
    });
    const std::vector<Notification> edits = CommandsFrom(kEdit);
    // One for each call, not one for each letter of the typed text.
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(afterSet, 2u);
    for (const Notification& n : edits) {
        EXPECT_EQ(n.code, EN_CHANGE);
    }
}

// Win16 packing: wParam the id, lParam the control's handle number and the code.
TEST_F(DialogTest, NotificationsArePackedAsOnTheSixteenBitPlatform) {
    // Static so that the procedure below can use it without capturing; a lambda with captures
    // could not serve as a plain function pointer. Being static, it has to be cleared before use.
    static std::vector<std::pair<WPARAM, LPARAM>> packed;
    packed.clear();
    auto procedure = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
        if (message == WM_COMMAND) {
            packed.emplace_back(wParam, lParam);
            // Comparing all of wParam works only if nothing but the id is packed into it.
            if (wParam == IDCANCEL) {
                EndDialog(dialog, 0);
            }
        }
        return message == WM_INITDIALOG;
    };
    WhenNextDialogOpens([](HWND dialog) {
        ClickDlgItem(dialog, kCheck);
        ClickDlgItem(dialog, IDCANCEL);
    });
    DialogBox(nullptr, "TEST", nullptr, procedure);
    ASSERT_EQ(packed.size(), 2u);
    EXPECT_EQ(packed[0].first, static_cast<WPARAM>(kCheck));
    EXPECT_EQ(packed[1].first, static_cast<WPARAM>(IDCANCEL));
    for (const auto& [wParam, lParam] : packed) {
        EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(lParam)), BN_CLICKED);
        // The low word carries the control's handle number: it must not be zero, and the two
        // controls must have different ones.
        EXPECT_NE(LOWORD(static_cast<std::uintptr_t>(lParam)), 0);
    }
    EXPECT_NE(LOWORD(static_cast<std::uintptr_t>(packed[0].second)),
              LOWORD(static_cast<std::uintptr_t>(packed[1].second)));
}

TEST_F(DialogTest, CheckBoxesFollowClicksAndCheckDlgButton) {
    std::vector<UINT> states;
    Run("TEST", [&states](HWND dialog) {
        // The state is read before the click, after it and after CheckDlgButton, giving unchecked,
        // checked, unchecked.
        states.push_back(IsDlgButtonChecked(dialog, kCheck));
        ClickDlgItem(dialog, kCheck);
        states.push_back(IsDlgButtonChecked(dialog, kCheck));
        CheckDlgButton(dialog, kCheck, BST_UNCHECKED);
        states.push_back(IsDlgButtonChecked(dialog, kCheck));
        EndDialog(dialog, 0);
    });
    EXPECT_EQ(states, (std::vector<UINT>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}));
    // Only the click notifies; CheckDlgButton does not.
    const std::vector<Notification> clicks = CommandsFrom(kCheck);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].code, BN_CLICKED);
}

TEST_F(DialogTest, ComboSelectionBySetCurSelAndByTheUser) {
    std::vector<LRESULT> selections;
    Run("TEST", [&selections](HWND dialog) {
        auto current = [dialog] { return SendDlgItemMessage(dialog, kCombo, CB_GETCURSEL, 0, 0); };
        selections.push_back(current());  // nothing selected yet
        SendDlgItemMessage(dialog, kCombo, CB_SETCURSEL, 1, 0);
        selections.push_back(current());
        ChooseDlgComboItem(dialog, kCombo, 2);
        selections.push_back(current());
        // Index 5 is past the three items. The call itself returns CB_ERR and the selection is
        // cleared too, so item 2 does not stay selected.
        selections.push_back(SendDlgItemMessage(dialog, kCombo, CB_SETCURSEL, 5, 0));
        selections.push_back(current());
        // Selects an item first, so that the clearing by the next call can be seen.
        SendDlgItemMessage(dialog, kCombo, CB_SETCURSEL, 0, 0);
        SendDlgItemMessage(dialog, kCombo, CB_SETCURSEL, 0xFFFF, 0);  // a 16-bit -1
        selections.push_back(current());
        EndDialog(dialog, 0);
    });
    // The fourth value is what the failed CB_SETCURSEL returned; the others are selections read
    // back.
    EXPECT_EQ(selections, (std::vector<LRESULT>{CB_ERR, 1, 2, CB_ERR, CB_ERR, CB_ERR}));
    const std::vector<Notification> changes = CommandsFrom(kCombo);
    ASSERT_EQ(changes.size(), 1u);  // CB_SETCURSEL does not notify
    EXPECT_EQ(changes[0].code, CBN_SELCHANGE);
}

TEST_F(DialogTest, GetDlgItemIntTable) {
    struct IntCase {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    // Unsigned values run from 0 to 65535 and signed ones from -32768 to 32767, returned as 16-bit
    // patterns, so -1 gives 0xFFFF. Blanks around the number are accepted; a plus sign, a lone
    // minus or trailing letters are not. A failure also gives 0, and only the flag tells it from a
    // real "0".
    const std::vector<IntCase> cases = {
        {"65535", FALSE, 65535, TRUE},
        {"65536", FALSE, 0, FALSE},
        {"-1", FALSE, 0, FALSE},
        {"12a", FALSE, 0, FALSE},
        {"", FALSE, 0, FALSE},
        {"0", FALSE, 0, TRUE},
        {" 42 ", FALSE, 42, TRUE},
        {"+5", FALSE, 0, FALSE},
        {"99999999999", FALSE, 0, FALSE},
        {"-1", TRUE, 0xFFFF, TRUE},
        {"32767", TRUE, 32767, TRUE},
        {"32768", TRUE, 0, FALSE},
        {"-32768", TRUE, 0x8000, TRUE},
        {"-32769", TRUE, 0, FALSE},
        {"-", TRUE, 0, FALSE},
    };
    Run("TEST", [&cases](HWND dialog) {
        for (const IntCase& c : cases) {
            SetDlgItemText(dialog, kEdit, c.text);
            // Neither TRUE nor FALSE, so a call that leaves the flag alone is caught.
            BOOL translated = 2;
            EXPECT_EQ(GetDlgItemInt(dialog, kEdit, &translated, c.isSigned), c.value)
                << "[" << c.text << "] signed " << c.isSigned;
            EXPECT_EQ(translated, c.translated) << "[" << c.text << "]";
        }
        char text[16];
        // The same 16 bits are written both ways: unsigned they read 65535, signed they read -1.
        SetDlgItemInt(dialog, kEdit, 65535, FALSE);
        GetDlgItemText(dialog, kEdit, text, sizeof text);
        EXPECT_STREQ(text, "65535");
        SetDlgItemInt(dialog, kEdit, 0xFFFF, TRUE);
        GetDlgItemText(dialog, kEdit, text, sizeof text);
        EXPECT_STREQ(text, "-1");
        EndDialog(dialog, 0);
    });
}

TEST_F(DialogTest, ReadingTextCutsBetweenCharacters) {
    Run("TEST", [](HWND dialog) {
        // The last character takes two bytes in UTF-8, making five bytes in all.
        SetDlgItemText(dialog, kEdit, "abc\xC3\xA4");
        char text[5];
        // Five bytes less the terminator leave room for four, which would split the last
        // character; it is dropped whole and the length is 3.
        EXPECT_EQ(GetDlgItemText(dialog, kEdit, text, sizeof text), 3);
        EXPECT_STREQ(text, "abc");
        char whole[6];
        EXPECT_EQ(GetDlgItemText(dialog, kEdit, whole, sizeof whole), 5);
        EXPECT_STREQ(whole, "abc\xC3\xA4");
        // Plain letters are cut at the full room: six bytes hold five letters and the terminator.
        GetDlgItemText(dialog, kCentred, whole, sizeof whole);
        EXPECT_STREQ(whole, "Centr");
        EndDialog(dialog, 0);
    });
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancel) {
    // The focus is still on the edit field, so Enter goes to the default button, and 10 is the
    // procedure's answer to OK.
    EXPECT_EQ(Run("TEST", [](HWND dialog) { PressDialogKey(dialog, VK_RETURN); }), 10);
    EXPECT_EQ(Run("TEST", [](HWND dialog) { PressDialogKey(dialog, VK_ESCAPE); }), 20);
    // On a push button, Enter presses that button.
    EXPECT_EQ(Run("TEST",
                  [](HWND dialog) {
                      SetFocus(GetDlgItem(dialog, IDCANCEL));
                      PressDialogKey(dialog, VK_RETURN);
                  }),
              20);
}

TEST_F(DialogTest, EnterOnlyBeepsWhileTheDefaultButtonIsDisabled) {
    bool stillOpen = false;
    std::vector<UINT> beeps;
    Run("TEST", [&stillOpen, &beeps, this](HWND dialog) {
        // Must come before the key, since an enabled OK would end the dialog.
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        PressDialogKey(dialog, VK_RETURN);
        stillOpen = CommandsFrom(IDOK).empty();
        // Taken before the click below, so only the Enter key can have caused the beep.
        beeps = BeepsMade();
        EXPECT_FALSE(ClickDlgItem(dialog, IDOK));
        // OK cannot end the dialog any more, so Cancel has to.
        ClickDlgItem(dialog, IDCANCEL);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(beeps, (std::vector<UINT>{0})) << "the press that cannot be made is heard";
}

// A box owned by the dialog disables the dialog while it is open; afterwards each control is
// as the program left it.
TEST_F(DialogTest, ABoxOverTheDialogLeavesItsControlsAsTheyWere) {
    // Each flag starts as the opposite of what is expected, so a step that did not run makes the
    // test fail.
    BOOL checkDuringBox = TRUE;
    BOOL okAfter = TRUE;
    BOOL checkAfter = FALSE;
    Run("TEST", [&](HWND dialog) {
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        // The action runs while the box is open. The check box is enabled in itself, so the
        // refused click comes from the dialog being disabled.
        ScriptMessageBoxAnswers({{IDOK, [&] {
                                      checkDuringBox =
                                          ClickDlgItem(dialog, kCheck);  // the user cannot
                                  }}});
        MessageBox(dialog, "Over the dialog", "Box", MB_OK);
        // OK was disabled before the box and must still be: closing the box may not simply enable
        // every control.
        okAfter = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        checkAfter = IsWindowEnabled(GetDlgItem(dialog, kCheck));
        EndDialog(dialog, 0);
    });
    EXPECT_FALSE(checkDuringBox);
    EXPECT_FALSE(okAfter);
    EXPECT_TRUE(checkAfter);
}

TEST_F(DialogTest, PostMessageReachesTheDialogThroughItsLoop) {
    // No button is clicked here; the bare command must travel through the queue to the procedure
    // and end the dialog with 10.
    EXPECT_EQ(Run("TEST", [](HWND dialog) { PostMessage(dialog, WM_COMMAND, IDOK, 0); }), 10);
}

// The owner of the dialog: its timer must go on ticking while the dialog runs.
struct OwnerSeen {
    int ticks = 0;
    // Starts TRUE, so the expected FALSE can only come from a tick that really ran.
    BOOL enabledDuringTick = TRUE;
    HWND dialog = nullptr;
};
// Shared between OwnerProc and the test; the dialog's handle has to be stored before the timer
// fires.
OwnerSeen ownerSeen;

LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == 7) {
        ++ownerSeen.ticks;
        ownerSeen.enabledDuringTick = IsWindowEnabled(window);
        // Posted, not sent, so the tick is finished before the dialog handles the command and
        // ends.
        PostMessage(ownerSeen.dialog, WM_COMMAND, IDOK, 0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(DialogTest, TheOwnersTimerTicksWhileTheDialogRuns) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = OwnerProc;
    windowClass.lpszClassName = "DialogOwner";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    HWND owner = CreateWindow("DialogOwner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
    ShowWindow(owner, SW_SHOW);
    // A minute is far longer than the test takes, so the one tick counted is the one FireTimer
    // makes.
    ASSERT_NE(SetTimer(owner, 7, 60000, nullptr), 0);
    WhenNextDialogOpens([owner](HWND dialog) {
        ownerSeen.dialog = dialog;
        FireTimer(owner, 7);
    });
    // The tick, handled inside the dialog's loop, ends the dialog through its OK.
    EXPECT_EQ(DialogBoxParam(nullptr, "TEST", owner, TestDialogProc, 0), 10);
    EXPECT_EQ(ownerSeen.ticks, 1);
    // The owner is disabled while the dialog is open, but its timer messages still arrive;
    // afterwards it must be enabled again.
    EXPECT_FALSE(ownerSeen.enabledDuringTick);
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

TEST_F(DialogTest, EndDialogWhileOpeningEndsItBeforeItShows) {
    auto procedure = [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) {
            // The result given this early must be kept until DialogBox returns. No action is
            // queued, as there is no open dialog for it to work on.
            EndDialog(dialog, 5);
        }
        return TRUE;
    };
    EXPECT_EQ(DialogBox(nullptr, "TEST", nullptr, procedure), 5);
}

TEST_F(DialogTest, TheCloseButtonIsCancel) {
    // TestDialogProc has no case for WM_CLOSE, so 20 shows that the close request reached it as
    // the Cancel command.
    EXPECT_EQ(Run("TEST", [](HWND dialog) { PostMessage(dialog, WM_CLOSE, 0, 0); }), 20);
}

}  // namespace
