// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The selection text of the Open dialog, composed from the files the user chose. The program
// splits the text with the command-line word rule, so a path or name holding a blank is quoted.

#include <cstddef>
#include <string>
#include <vector>

struct SelectionText {
    std::string text;
    std::size_t nameOffset;  // where the (first) file name's characters start in text
    std::string unfitPath;   // with quoteWords: the first path that no word can name, or empty
};

/// The selection text for chosen files that lie in one directory, as the dialog gives them:
/// one file gives its full path; several give the directory of the first (no trailing "/", "/"
/// for the root) followed by each file name after one blank. With quoteWords, a path, directory or
/// name holding a blank is enclosed in double quotes (QuoteCommandWord). Empty for no files. A
/// directory or name that its word would not give back whole (ReadsBackAsOneWord) makes its path
/// the unfitPath.
SelectionText ComposeSelectionText(const std::vector<std::string>& paths, bool quoteWords);
