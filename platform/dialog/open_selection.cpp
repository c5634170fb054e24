// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/open_selection.h"

#include <string_view>

#include "platform/text/command_words.h"

namespace {

// The directory part of a path, without its trailing '/' unless it is the root.
std::string_view DirectoryOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return "";
    }
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::string_view NameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The text as a word of the selection; with quoteWords, a text that no word can give back
// whole makes the path it belongs to the selection's unfit path.
std::string AsWord(std::string_view text, bool quoteWords, std::string_view path,
                   SelectionText& selection) {
    if (!quoteWords) {
        return std::string(text);
    }
    if (!ReadsBackAsOneWord(text) && selection.unfitPath.empty()) {
        selection.unfitPath = path;
    }
    return QuoteCommandWord(text);
}

// Where the characters of text start inside its word (past an opening quote).
std::size_t QuoteLength(const std::string& word, std::string_view text) {
    return word.size() > text.size() ? 1 : 0;
}

}  // namespace

SelectionText ComposeSelectionText(const std::vector<std::string>& paths, bool quoteWords) {
    SelectionText selection{"", 0, ""};
    if (paths.empty()) {
        return selection;
    }
    if (paths.size() == 1) {
        const std::string& path = paths.front();
        selection.text = AsWord(path, quoteWords, path, selection);
        const std::size_t nameStart = path.size() - NameOf(path).size();
        selection.nameOffset = QuoteLength(selection.text, path) + nameStart;
        return selection;
    }
    selection.text = AsWord(DirectoryOf(paths.front()), quoteWords, paths.front(), selection);
    for (const std::string& path : paths) {
        const std::string name = AsWord(NameOf(path), quoteWords, path, selection);
        selection.text += ' ';
        if (selection.nameOffset == 0) {
            selection.nameOffset = selection.text.size() + QuoteLength(name, NameOf(path));
        }
        selection.text += name;
    }
    return selection;
}
