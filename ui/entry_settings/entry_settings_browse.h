#pragma once
// The entry settings dialog's Browse: a chosen file as the command line.

#include "platform/types.h"

struct WatchEntry;

/// Browse: the first chosen file becomes the command line (when it fits), and an empty working
/// directory is derived from it in the entry only.
void BrowseForCommandLine(HWND dialog, WatchEntry& entry);
