// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A command line's program word and parameter word, by the word rule of
// platform/text/command_words.h: words are separated by single blanks, and a word may be
// enclosed in double quotes.

#include <string>
#include <string_view>
#include <vector>

/// The first word: the program or document. Empty when the line begins with a blank; the whole
/// line when it holds no blank.
std::string ExtractProgram(std::string_view commandLine);

/// The second word alone: empty when the line has one word or the program word is followed by
/// two blanks; a third and later words are dropped.
std::string ExtractParameters(std::string_view commandLine);

/// The arguments the line passes after its program word, each one argument: none when the
/// parameter word is empty (one word, or two blanks after the program word), the parameter word
/// alone when it is the last word, else it and every further word, empty words left out.
std::vector<std::string> ExtractArguments(std::string_view commandLine);
