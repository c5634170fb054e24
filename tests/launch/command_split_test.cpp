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

}  // namespace
