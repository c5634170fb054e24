// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The word rule for command lines. Words are separated by single blanks (the space
// character): two blanks in a row enclose an empty word and nothing is trimmed. Because Linux
// file names often hold blanks, a word may be enclosed in double quotes, which are not part of
// the word: "/home/ann/My Notes.txt" -v has the first word /home/ann/My Notes.txt. A double
// quote opens a quoted word only at the start of a word and only when a closing quote
// follows; any other quote is an ordinary character.

#include <cstddef>
#include <string>
#include <string_view>

/// One word of a command line and where it ends in the line.
struct CommandWord {
    std::string text;  // the word, without its enclosing quotes
    std::size_t end;   // index of the blank after the word, or the line's length
};

/// The word that starts at index start of the line (start may equal the line's length).
CommandWord ReadCommandWord(std::string_view line, std::size_t start);

/// The word at position index (0 is the program or document), or empty when the line has
/// fewer words.
std::string CommandWordAt(std::string_view line, std::size_t index);

/// The number of words: one more than the number of separating blanks, 0 for an empty line.
std::size_t CountCommandWords(std::string_view line);

/// The text as one word: enclosed in double quotes when it holds a blank, else unchanged. A
/// text that starts with a double quote, or holds a blank and a double quote, may not read
/// back as that one word; ReadsBackAsOneWord tells.
std::string QuoteCommandWord(std::string_view text);

/// True when QuoteCommandWord(text) reads back, by the word rule, as text and nothing more,
/// whatever words follow it in a line: never for a text that starts with a double quote.
bool ReadsBackAsOneWord(std::string_view text);
