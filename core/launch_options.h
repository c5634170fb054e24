// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an entry does when its file changes while its last launch still runs (its busy policy),
// and how long a stop of that launch waits before it kills (its grace). Both are numbers in the
// entry's section; the values stored are the ones below. And whether a new time of its file
// launches only when the file's content changed too ("ContentOnly").

#include <cstdint>
#include <string_view>

/// The busy policy, as stored in the section's "Busy" key.
enum class BusyPolicy : std::uint8_t {
    kStartAnother = 0,  // another launch starts beside the running one, as without a policy
    kQueue = 1,         // nothing starts now; one more launch once the running one has ended
    kRestart = 2,       // the running launch is stopped, then the new one starts
    kSkip = 3,          // nothing starts
};

/// The grace a new entry has, in seconds, and the longest one kept.
constexpr std::uint16_t kDefaultGraceSeconds = 5;
constexpr std::uint16_t kMostGraceSeconds = 600;

/// The policy a "Busy" value names: "0" to "3"; anything else (missing, not a number, another
/// number) gives kStartAnother.
BusyPolicy BusyPolicyFromText(std::string_view text);

/// The grace a "Grace" value names, in seconds: a decimal number of seconds, held at
/// kMostGraceSeconds; anything else (missing, not a number, negative) gives
/// kDefaultGraceSeconds.
std::uint16_t GraceSecondsFromText(std::string_view text);

/// Whether a "ContentOnly" value turns the switch on: "1", blanks around it allowed; anything
/// else (missing, "0", another text) leaves it off.
bool ContentOnlyFromText(std::string_view text);
