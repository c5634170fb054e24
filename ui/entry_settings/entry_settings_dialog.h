// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entry settings dialog ("Program Item Properties").

#include "platform/types.h"

struct WatchEntry;

/// Edit File Settings (IDM_EDIT_SETTINGS), Enter and a double click on a row: edits the selected
/// entry, then saves its section whichever button ended the dialog.
void EditSelectedEntry(HWND mainWindow);
/// Runs the dialog modally over the owner for the live entry and returns when it has ended (OK
/// and Cancel alike). A dialog that cannot be made is reported in a box; the entry stays as it
/// was.
void EditEntrySettings(HWND owner, WatchEntry* entry);
