// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The watch list as text, one line per entry, for a later start's --list.

#include <string>
#include <string_view>

/// The text with C-style escapes for the bytes that would break a tab-separated line: "\t",
/// "\n", "\r" and "\\" for a backslash itself; every other byte stays.
std::string EscapedListText(std::string_view text);

/// A header line ("PATH\tSTAMP\tSTATE\tLAST LAUNCH") and then one line per entry in walk order
/// (the rows' order): its path (EscapedListText), its stamp text ("-" while it has none: the
/// file is missing or has not answered), EntryWatchStateText, and its last launch in this run
/// (LaunchTimesText, or "not launched since Ondrel started"); tab-separated, each line ended by
/// "\n".
std::string EntryListing();
