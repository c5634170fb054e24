// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/command_words.h"

namespace {

constexpr char kBlank = ' ';
constexpr char kQuote = '"';

}  // namespace

CommandWord ReadCommandWord(std::string_view line, std::size_t start) {
    CommandWord word{"", start};
    if (start >= line.size()) {
        word.end = line.size();
        return word;
    }
    std::size_t position = start;
    if (line[start] == kQuote) {
        const std::size_t closing = line.find(kQuote, start + 1);
        if (closing != std::string_view::npos) {
            word.text.assign(line.substr(start + 1, closing - start - 1));
            position = closing + 1;
        }
    }
    // Unquoted characters up to the next blank; after a closing quote they belong to the
    // same word.
    std::size_t blank = line.find(kBlank, position);
    if (blank == std::string_view::npos) {
        blank = line.size();
    }
    word.text.append(line.substr(position, blank - position));
    word.end = blank;
    return word;
}

std::string CommandWordAt(std::string_view line, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t n = 0;; ++n) {
        CommandWord word = ReadCommandWord(line, start);
        if (n == index) {
            return word.text;
        }
        if (word.end >= line.size()) {
            return "";
        }
        start = word.end + 1;
    }
}

std::size_t CountCommandWords(std::string_view line) {
    if (line.empty()) {
        return 0;
    }
    std::size_t count = 1;
    for (std::size_t start = 0;;) {
        const CommandWord word = ReadCommandWord(line, start);
        if (word.end >= line.size()) {
            return count;
        }
        ++count;
        start = word.end + 1;
    }
}

std::string QuoteCommandWord(std::string_view text) {
    if (text.find(kBlank) == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += kQuote;
    quoted += text;
    quoted += kQuote;
    return quoted;
}

bool ReadsBackAsOneWord(std::string_view text) {
    // Unquoted, a leading quote opens a quoted word whenever any later quote of the line
    // closes it, so such a word depends on the words after it.
    if (text.starts_with(kQuote)) {
        return false;
    }
    const std::string word = QuoteCommandWord(text);
    const CommandWord read = ReadCommandWord(word, 0);
    return read.end == word.size() && read.text == text;
}
