#include "launch/command_split.h"

#include "core/command_words.h"

std::string ExtractProgram(std::string_view commandLine) {
    return CommandWordAt(commandLine, 0);
}

std::string ExtractParameters(std::string_view commandLine) {
    return CommandWordAt(commandLine, 1);
}
