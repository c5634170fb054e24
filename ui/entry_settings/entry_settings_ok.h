// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entry settings dialog's OK and Cancel: the fields taken into the entry, or its values
// put back.

#include "platform/types.h"

struct WatchEntry;

/// OK: takes the fields into the entry (moving its section when the file changed), checks the
/// command line and the file and ends the dialog, unless a check keeps it open. A field too long
/// for the entry is refused before anything is taken, in a "Text Too Long" box ("The text in
/// \"<field>\" is too long: at most 253 bytes fit. ..."), and the focus goes to that field; so
/// are an emptied file field ("\"File to be Monitored\" is empty: enter the full path of the
/// file to watch.", caption "Invalid Path") and a new file that cannot be watched
/// (ShowPathCannotBeWatched).
void AcceptEntrySettings(HWND dialog, WatchEntry& entry);
/// Cancel: puts back the values kept in EntryBackup and ends the dialog.
void CancelEntrySettings(HWND dialog, WatchEntry& entry);
