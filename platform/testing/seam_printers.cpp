// SPDX-License-Identifier: GPL-3.0-or-later
// The records of the test seam as gtest prints them in a failure message: every field by name,
// texts quoted, codes by the names the program writes them with, so that a failure says what
// was shown, asked for or started without a second run under a debugger.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <ostream>

#include "platform/dialog/commdlg.h"
#include "platform/testing/record_printing.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"

namespace {

// A value of a field of flags that has a name: the flags hold it when (flags & mask) == value.
struct FlagName {
    // Covers the whole field, not just the bits of value, so that a name whose value is 0, such as
    // MB_OK, matches only when its field is empty.
    std::uint32_t mask;
    std::uint32_t value;
    const char* name;
};

// Each mask is one hex digit holding a number, not separate bits. MB_ICONEXCLAMATION (0x30)
// contains the bits of MB_ICONSTOP (0x10) and MB_ICONQUESTION (0x20), so testing single bits would
// print all three. Values under one mask differ, so at most one name per field is printed.
constexpr FlagName kMessageBoxFlags[] = {
    {0x000F, MB_OK, "MB_OK"},
    {0x000F, MB_OKCANCEL, "MB_OKCANCEL"},
    {0x000F, MB_YESNO, "MB_YESNO"},
    {0x00F0, MB_ICONSTOP, "MB_ICONSTOP"},
    {0x00F0, MB_ICONQUESTION, "MB_ICONQUESTION"},
    {0x00F0, MB_ICONEXCLAMATION, "MB_ICONEXCLAMATION"},
    {0x0F00, MB_DEFBUTTON2, "MB_DEFBUTTON2"},
    {0xF000, MB_SYSTEMMODAL, "MB_SYSTEMMODAL"},
    {0xF000, MB_TASKMODAL, "MB_TASKMODAL"},
};

// A single-bit flag is its own mask. Other bits need no entry to show up, since PrintFlags appends
// them as a number.
constexpr FlagName kOpenDialogFlags[] = {
    {OFN_ALLOWMULTISELECT, OFN_ALLOWMULTISELECT, "OFN_ALLOWMULTISELECT"},
};

// digits is a minimum width: a larger value prints in full. A 32-bit value takes at most 8 digits,
// so with the widths used here, 4 and 8, the text fits the buffer.
void PrintHex(std::uint32_t value, int digits, std::ostream* out) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
    *out << text;
}

// "0x0124 (MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2)": the number, then the names it holds and
// whatever bits no name covers.
template <std::size_t kCount>
void PrintFlags(std::uint32_t flags, int digits, const FlagName (&names)[kCount],
                std::ostream* out) {
    PrintHex(flags, digits, out);
    // Starts with every bit and loses those that a name accounts for. For 0x4124 the three names
    // take 0x0004, 0x0020 and 0x0100, and the remaining 0x4000 is printed last.
    std::uint32_t unnamed = flags;
    // Also records whether anything was printed: it opens the parenthesis before the first entry
    // and turns into a bar afterwards.
    const char* separator = " (";
    for (const FlagName& name : names) {
        // Compares with flags, not with unnamed, so that bits cleared for an earlier name can't
        // make a later zero-valued name match.
        if ((flags & name.mask) == name.value) {
            *out << separator << name.name;
            separator = "|";
            unnamed &= ~name.value;
        }
    }
    if (unnamed != 0) {
        *out << separator;
        PrintHex(unnamed, digits, out);
        separator = "|";
    }
    // Still a blank when nothing was named or left over, as with Open dialog flags of 0, which
    // print as 0x00000000 alone. Message box flags of 0 do print a name, MB_OK.
    if (separator[0] == '|') {
        *out << ")";
    }
}

void PrintAnswer(int answer, std::ostream* out) {
    switch (answer) {
        // No button has the id 0, so it can stand for a box without an answer yet.
        case 0:
            *out << "0 (still open)";
            break;
        case IDOK:
            *out << "IDOK";
            break;
        case IDCANCEL:
            *out << "IDCANCEL";
            break;
        case IDYES:
            *out << "IDYES";
            break;
        case IDNO:
            *out << "IDNO";
            break;
        default:
            *out << answer;
    }
}

void PrintShowState(int showState, std::ostream* out) {
    // Indexed by the SW_ value itself, so the order matters: SW_SHOW must stay at index 5. A new
    // name goes at the index equal to its value.
    static const char* const kNames[] = {
        "SW_HIDE", "SW_SHOWNORMAL", "SW_SHOWMINIMIZED",   "SW_SHOWMAXIMIZED", "SW_SHOWNOACTIVATE",
        "SW_SHOW", "SW_MINIMIZE",   "SW_SHOWMINNOACTIVE", "SW_SHOWNA",        "SW_RESTORE"};
    static_assert(SW_HIDE == 0 && SW_RESTORE == 9, "the names stand at their values");
    // Keeps the index inside the array; a negative value or one from 10 up is printed as a plain
    // number.
    if (showState >= 0 && showState < static_cast<int>(std::size(kNames))) {
        *out << kNames[showState];
    } else {
        *out << showState;
    }
}

void PrintHelpCommand(UINT command, std::ostream* out) {
    switch (command) {
        case HELP_CONTENTS:
            *out << "HELP_CONTENTS";
            break;
        case HELP_HELPONHELP:
            *out << "HELP_HELPONHELP";
            break;
        case HELP_PARTIALKEY:
            *out << "HELP_PARTIALKEY";
            break;
        default:
            // Commands without a name here stay readable as hex, for example 2 as 0x0002.
            PrintHex(command, 4, out);
    }
}

// Gives words for bool fields without setting boolalpha on the caller's stream, which would
// outlast the call.
const char* Truth(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// gtest finds PrintTo by argument-dependent lookup, so these overloads stand in the global
// namespace beside their types and not in the unnamed namespace with the helpers.
void PrintTo(const MessageBoxShown& box, std::ostream* out) {
    *out << "{owner=";
    PrintHandle(box.owner, out);
    *out << ", text=";
    PrintQuotedText(box.text, out);
    *out << ", caption=";
    PrintQuotedText(box.caption, out);
    *out << ", flags=";
    PrintFlags(box.flags, 4, kMessageBoxFlags, out);
    *out << ", answer=";
    PrintAnswer(box.answer, out);
    *out << "}";
}

void PrintTo(const MenuItemView& item, std::ostream* out) {
    *out << "{text=";
    PrintQuotedText(item.text, out);
    *out << ", command=" << item.command << ", checked=" << Truth(item.checked)
         << ", separator=" << Truth(item.separator) << "}";
}

void PrintTo(const MenuPopupView& popup, std::ostream* out) {
    *out << "{text=";
    PrintQuotedText(popup.text, out);
    *out << ", items=";
    // Needed because the opening brace is written by the first pass of the loop, which an empty
    // list never enters.
    if (popup.items.empty()) {
        *out << "{}";
    } else {
        // The first item gets the opening brace and later ones a comma, so two items print as {
        // {text=...}, {text=...} }.
        const char* separator = "{ ";
        for (const MenuItemView& item : popup.items) {
            *out << separator;
            PrintTo(item, out);
            separator = ", ";
        }
        *out << " }";
    }
    *out << "}";
}

void PrintTo(const PixelRect& place, std::ostream* out) {
    *out << "{x=" << place.x << ", y=" << place.y << ", width=" << place.width
         << ", height=" << place.height << "}";
}

void PrintTo(const DialogFontMetrics& metrics, std::ostream* out) {
    *out << "{averageCharWidth=" << metrics.averageCharWidth
         << ", charHeight=" << metrics.charHeight << "}";
}

void PrintTo(const OpenDialogRequest& request, std::ostream* out) {
    *out << "{owner=";
    PrintHandle(request.owner, out);
    *out << ", title=";
    PrintQuotedText(request.title, out);
    *out << ", filters=";
    PrintQuotedTexts(request.filters, out);
    *out << ", filterIndex=" << request.filterIndex << ", maxFile=" << request.maxFile
         << ", flags=";
    // Eight digits, because Open dialog flags can reach past 16 bits. 0x00001200 prints as
    // 0x00001200 (OFN_ALLOWMULTISELECT|0x00001000).
    PrintFlags(request.flags, 8, kOpenDialogFlags, out);
    *out << "}";
}

void PrintTo(const OpenDialogView& view, std::ostream* out) {
    *out << "{title=";
    PrintQuotedText(view.title, out);
    *out << ", filters=";
    PrintQuotedTexts(view.filters, out);
    *out << ", severalFiles=" << Truth(view.severalFiles) << ", directory=";
    PrintQuotedText(view.directory, out);
    *out << "}";
}

void PrintTo(const HelpRequest& request, std::ostream* out) {
    *out << "{window=";
    PrintHandle(request.window, out);
    *out << ", file=";
    PrintQuotedText(request.file, out);
    *out << ", command=";
    PrintHelpCommand(request.command, out);
    *out << ", key=";
    // Printed for every command, so a request without a key shows an empty pair of quotes.
    PrintQuotedText(request.key, out);
    *out << "}";
}

void PrintTo(HelpPage page, std::ostream* out) {
    // Has no default, so that compilers can warn when an enumerator is added without a case. A
    // value outside the enumerators leaves the switch and is printed as a number.
    switch (page) {
        case HelpPage::None:
            *out << "HelpPage::None";
            return;
        case HelpPage::Contents:
            *out << "HelpPage::Contents";
            return;
        case HelpPage::Topic:
            *out << "HelpPage::Topic";
            return;
        case HelpPage::Search:
            *out << "HelpPage::Search";
            return;
        case HelpPage::HelpOnHelp:
            *out << "HelpPage::HelpOnHelp";
            return;
        case HelpPage::Missing:
            *out << "HelpPage::Missing";
            return;
    }
    *out << "HelpPage(" << static_cast<int>(page) << ")";
}

void PrintTo(const HelpView& view, std::ostream* out) {
    *out << "{page=";
    // Picks the HelpPage overload by argument type; a scoped enumeration has no stream output of
    // its own.
    PrintTo(view.page, out);
    *out << ", path=";
    PrintQuotedText(view.path, out);
    *out << ", topicId=";
    PrintQuotedText(view.topicId, out);
    *out << ", searchText=";
    PrintQuotedText(view.searchText, out);
    *out << ", visible=" << Truth(view.visible) << "}";
}

// A record from before the first launch prints showState=SW_HIDE and result=0, which are just the
// field defaults. Only count=0 tells it apart from a real request to start something hidden.
void PrintTo(const LaunchRecord& launch, std::ostream* out) {
    *out << "{file=";
    PrintQuotedText(launch.file, out);
    *out << ", parameters=";
    PrintQuotedText(launch.parameters, out);
    *out << ", directory=";
    PrintQuotedText(launch.directory, out);
    *out << ", showState=";
    PrintShowState(launch.showState, out);
    *out << ", result=" << launch.result << ", count=" << launch.count << "}";
}
