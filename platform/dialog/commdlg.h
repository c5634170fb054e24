#pragma once
// The Open dialog.

#include "platform/types.h"

constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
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

/// TRUE when the user chose OK and the selection text fits lpstrFile. One file gives its full
/// path; several give the directory followed by the names, each after one blank. A path or
/// name that holds a blank is enclosed in double quotes.
BOOL GetOpenFileName(OPENFILENAME* dialog);
/// The reason of the last failure: FNERR_BUFFERTOOSMALL, or 0 for a plain cancel.
DWORD CommDlgExtendedError();
