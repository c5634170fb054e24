#pragma once
// How an entry of the list stands, in a word or two, for the command line's listing.

#include <string>

struct WatchEntry;

/// "not answering" while its file has not answered yet, "missing" for the zero stamp (the file
/// was not found), "paused" while the watching is paused, otherwise "watched".
std::string EntryWatchStateText(const WatchEntry& entry);
