#pragma once
// The dialog procedure of "ODL_FILESETTINGS_DLG" and the sequences of its buttons.

#include "platform/types.h"

struct WatchEntry;

/// Handles WM_INITDIALOG (lParam is the entry), WM_PAINT and WM_COMMAND; FALSE for every other
/// message. Several controls write into the live entry as soon as they are used.
BOOL EntrySettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/// OK: takes the fields into the entry (moving its section when the file changed), checks the
/// command line and the file and ends the dialog, unless a check keeps it open. A field too long
/// for the entry is refused before anything is taken.
void AcceptEntrySettings(HWND dialog, WatchEntry& entry);

/// Cancel: puts back the values kept in EntryBackup and ends the dialog.
void CancelEntrySettings(HWND dialog, WatchEntry& entry);

/// Browse: the first chosen file becomes the command line (when it fits), and an empty working
/// directory is derived from it in the entry only.
void BrowseForCommandLine(HWND dialog, WatchEntry& entry);

/// Paints the icon of the application that the entry's command line starts or is opened with
/// into the icon area, over the dialog's background colour.
void DrawEntryIcon(HWND dialog, const WatchEntry& entry);
