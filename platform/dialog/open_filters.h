// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The filter list of the Open dialog: pairs of zero-terminated texts (a description and its
// patterns separated by ';'), ending in an extra zero.

#include <string>
#include <vector>

struct OpenFilter {
    std::string description;            // "All Files (*.*)"
    std::string patternText;            // "*.txt;*.md", as the list gives them
    std::vector<std::string> patterns;  // as the file dialog matches them
};

/// The filters of the list, in order; none for a null list. "*.*" matches every file, as it
/// did where names always had an extension: Linux names often have none, so it becomes "*".
std::vector<OpenFilter> ReadOpenFilters(const char* list);
