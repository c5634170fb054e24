#pragma once
// The entry settings dialog ("Program Item Properties").

#include "platform/types.h"

struct WatchEntry;

/// Command 103, Enter and a double click on a row: edits the selected entry, then saves its
/// section whichever button ended the dialog.
void EditSelectedEntry(HWND mainWindow);
/// Runs the dialog over the owner for the live entry.
void EditEntrySettings(HWND owner, WatchEntry* entry);
