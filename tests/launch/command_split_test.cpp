// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch/command_split.h"

namespace {

struct SplitCase {
    std::string commandLine;
    std::string program;
    std::string parameters;
};

TEST(CommandSplit, ProgramAndParameterWords) {
    const std::vector<SplitCase> cases = {
        {"/home/ann/report.txt", "/home/ann/report.txt", ""},
        {"a b", "a", "b"},
        {"a  b", "a", ""},    // two blanks: an empty parameter word
        {"a b c", "a", "b"},  // only the second word
        {" a", "", "a"},      // a leading blank: an empty program word
        {"a ", "a", ""},
        {"", "", ""},
        {"a\tb c", "a\tb", "c"},  // only the blank separates
        {"\"/opt/My Tools/run\" \"/home/ann/My Notes.txt\" -v", "/opt/My Tools/run",
         "/home/ann/My Notes.txt"},
        {"\"lone quote", "\"lone", "quote"},
        {"/bin/ed \"half", "/bin/ed", "\"half"},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(ExtractProgram(c.commandLine), c.program) << "[" << c.commandLine << "]";
        EXPECT_EQ(ExtractParameters(c.commandLine), c.parameters) << "[" << c.commandLine << "]";
    }
}

struct ArgumentsCase {
    std::string commandLine;
    std::vector<std::string> arguments;
};

TEST(CommandSplit, EveryWordAfterTheProgramWordIsOneArgument) {
    const std::vector<ArgumentsCase> cases = {
        {"echo one two three", {"one", "two", "three"}},
        {"make -C dir all", {"-C", "dir", "all"}},
        {"prog \"a b\" c", {"a b", "c"}},
        {"prog a  b", {"a", "b"}},  // an empty word after the parameter word is left out
        {"prog a b ", {"a", "b"}},  // and so is a last one
        {"prog  gap", {}},          // an empty parameter word: nothing, as ever
        {"prog  a b", {}},
        {"prog", {}},
        {"prog ", {}},
        {"", {}},
        {"prog one", {"one"}},  // a last parameter word passes alone, as ever
        {"prog \"a b\"", {"a b"}},
        {" a b", {"a", "b"}},            // an empty program word
        {"prog a\tb c", {"a\tb", "c"}},  // only the blank separates
        {"\"/opt/My Tools/run\" \"/home/ann/My Notes.txt\" -v", {"/home/ann/My Notes.txt", "-v"}},
        {"prog \"lone quote", {"\"lone", "quote"}},
        {"prog a \"b c", {"a", "\"b", "c"}},
    };
    for (const ArgumentsCase& c : cases) {
        EXPECT_EQ(ExtractArguments(c.commandLine), c.arguments) << "[" << c.commandLine << "]";
    }
}

}  // namespace
