/*
 * Splits a command line by asking CommandWordAt for word 0 or word 1.
 */
#include "launch/command_split.h"

#include "platform/text/command_words.h"

std::string ExtractProgram(std::string_view commandLine) {
    return CommandWordAt(commandLine, 0);
}

std::string ExtractParameters(std::string_view commandLine) {
    return CommandWordAt(commandLine, 1);
}
