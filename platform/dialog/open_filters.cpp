// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/open_filters.h"

#include <string_view>

namespace {

// Cuts the text at each ';', strips blanks from both ends of a piece and drops empty pieces:
// "*.txt; *.md;" gives "*.txt" and "*.md".
std::vector<std::string> SplitPatterns(std::string_view text) {
    std::vector<std::string> patterns;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view pattern = text.substr(start, end - start);
        while (!pattern.empty() && pattern.front() == ' ') {
            pattern.remove_prefix(1);
        }
        while (!pattern.empty() && pattern.back() == ' ') {
            pattern.remove_suffix(1);
        }
        if (!pattern.empty()) {
            patterns.emplace_back(pattern == "*.*" ? "*" : pattern);
        }
        // After the last piece end is text.size(), so start passes it and the loop ends.
        start = end + 1;
    }
    return patterns;
}

}  // namespace

std::vector<OpenFilter> ReadOpenFilters(const char* list) {
    std::vector<OpenFilter> filters;
    if (list == nullptr) {
        return filters;
    }
    const char* at = list;
    // An empty text where a description is due ends the list.
    while (*at != '\0') {
        const std::string_view description(at);
        at += description.size() + 1;
        // A description without patterns is where a malformed list ends.
        if (*at == '\0') {
            // Stepping over this zero as if it closed an empty pattern text could read past the
            // list's end.
            filters.push_back({std::string(description), "", {}});
            break;
        }
        const std::string_view patterns(at);
        at += patterns.size() + 1;
        // The views point into the caller's list; the filter keeps copies.
        filters.push_back(
            {std::string(description), std::string(patterns), SplitPatterns(patterns)});
    }
    return filters;
}
