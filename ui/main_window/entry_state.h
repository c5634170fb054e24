// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How an entry of the list stands, for the command line's listing: the same state its row's
// tooltip gives, on one line.

#include <string>

struct WatchEntry;

/// "paused" while the watching is paused; otherwise how the entry is watched and why
/// (EntryWatchWay) and its last look (EntryLastLookText), with "missing, " before them for the
/// zero stamp (the file was not found): "instantly, last looked at 10:42:07".
std::string EntryWatchStateText(const WatchEntry& entry);
