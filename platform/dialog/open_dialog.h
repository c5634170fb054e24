// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Open dialog: GetOpenFileName on the toolkit's file dialog, and the selection text it
// gives back.

#include "platform/types.h"

constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    const char* lpstrFilter;  // pairs of zero-terminated texts, ending in an extra zero
    char* lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    char* lpstrFile;  // the selection text
    DWORD nMaxFile;
    char* lpstrFileTitle;
    DWORD nMaxFileTitle;
    const char* lpstrInitialDir;
    const char* lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    const char* lpstrDefExt;
};

/// Qt's own file dialog (not the desktop's native one), run in the program's loop: it opens in
/// lpstrInitialDir, else the current directory, titled lpstrTitle, else "Open"; the filters
/// show their descriptions as given, and there is no Read Only check box. A typed name of a
/// file that does not exist yet is taken; of several typed names, those that exist when any
/// does, else all. With OFN_ALLOWMULTISELECT several files can be chosen.
///
/// TRUE when the user chose OK and the selection text fits lpstrFile. One file gives its full
/// path; several give the directory followed by the names, each after one blank. With
/// OFN_ALLOWMULTISELECT each is one word by the command-line word rule (QuoteCommandWord). A
/// chosen path whose word would not give it back (ReadsBackAsOneWord) gives FALSE with
/// FNERR_INVALIDFILENAME, and lpstrFile holds that path as it is. A text that does not fit is
/// never cut: FALSE with FNERR_BUFFERTOOSMALL and lpstrFile emptied. Cancel gives FALSE. On
/// TRUE nFileOffset, nFileExtension and lpstrFileTitle (the first name) are filled in.
BOOL GetOpenFileName(OPENFILENAME* dialog);
/// The reason of the last failure: FNERR_BUFFERTOOSMALL, FNERR_INVALIDFILENAME, or 0 for a
/// plain cancel.
DWORD CommDlgExtendedError();
