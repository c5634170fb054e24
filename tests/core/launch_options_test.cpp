// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/launch_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds tables of profile texts against the launch options read from them. A whole number counts
// with blanks around it, and text that is no number gives the option's default. The options differ
// in what they make of a number out of range: the busy policy falls back to its default, and the
// grace time is held at its upper limit.
TEST(LaunchOptions, BusyValuesTable) {
    const std::vector<std::pair<std::string, BusyPolicy>> cases = {
        {"0", BusyPolicy::kStartAnother},
        {"1", BusyPolicy::kQueue},
        {"2", BusyPolicy::kRestart},
        {"3", BusyPolicy::kSkip},
        {" 2 ", BusyPolicy::kRestart},
        {"", BusyPolicy::kStartAnother},
        {"4", BusyPolicy::kStartAnother},
        {"-1", BusyPolicy::kStartAnother},
        {"1x", BusyPolicy::kStartAnother},
        {"queue", BusyPolicy::kStartAnother},
        {"99999999999999999999999", BusyPolicy::kStartAnother},
    };
    for (const auto& [text, policy] : cases) {
        EXPECT_EQ(BusyPolicyFromText(text), policy) << "\"" << text << "\"";
    }
}

// Numbers above 600 become 600, even one too long for 64 bits, so a large value must not wrap
// round to a small one. A sign or a fraction, as in "-2" and "1.5", makes the text invalid and
// gives 5.
TEST(LaunchOptions, GraceValuesTable) {
    const std::vector<std::pair<std::string, unsigned>> cases = {
        {"5", 5},     {"0", 0},     {"30", 30},     {" 12\t", 12},
        {"600", 600}, {"601", 600}, {"70000", 600}, {"99999999999999999999999", 600},
        {"", 5},      {"abc", 5},   {"3s", 5},      {"-2", 5},
        {"1.5", 5},
    };
    for (const auto& [text, seconds] : cases) {
        EXPECT_EQ(GraceSecondsFromText(text), seconds) << "\"" << text << "\"";
    }
}

// Only the number 1 turns the option on: "01" reads as 1, while "2" is a number too but stays off.
TEST(LaunchOptions, ContentOnlyValuesTable) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1", true},    {" 1\t", true}, {"0", false},  {"", false},  {"2", false},
        {"yes", false}, {"1x", false},  {"-1", false}, {"01", true},
    };
    for (const auto& [text, on] : cases) {
        EXPECT_EQ(ContentOnlyFromText(text), on) << "\"" << text << "\"";
    }
}

}  // namespace
