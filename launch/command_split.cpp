// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch/command_split.h"

#include <utility>

#include "platform/text/command_words.h"

std::string ExtractProgram(std::string_view commandLine) {
    return CommandWordAt(commandLine, 0);
}

std::string ExtractParameters(std::string_view commandLine) {
    return CommandWordAt(commandLine, 1);
}

std::vector<std::string> ExtractArguments(std::string_view commandLine) {
    std::vector<std::string> arguments;
    // Each word after the program word starts one past the blank that ends the word before.
    for (std::size_t end = ReadCommandWord(commandLine, 0).end; end < commandLine.size();) {
        CommandWord word = ReadCommandWord(commandLine, end + 1);
        if (arguments.empty() && word.text.empty()) {
            return arguments;
        }
        if (!word.text.empty()) {
            arguments.push_back(std::move(word.text));
        }
        end = word.end;
    }
    return arguments;
}
