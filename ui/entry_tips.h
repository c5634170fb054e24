#pragma once
// The tooltip of a row of the entry list.

#include <string>

/// The whole list line of the entry in row, its command line, and its last launch in this
/// run with how it went (or "Not launched since Ondrel started"); "" for no such row.
std::string EntryRowTip(int row);
