// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What tests can see of the shell services: the last request to start something.

#include <cstdint>
#include <iosfwd>
#include <string>

/// One call of ShellExecute as it was made, and its result.
struct LaunchRecord {
    std::string file;        // the program or document, as passed
    std::string parameters;  // the parameter word, as passed (empty when none)
    std::string directory;   // the working directory, as passed (empty: the current one)
    int showState = 0;       // SW_ value asked for
    std::uintptr_t result = 0;
    unsigned count = 0;  // ShellExecute calls since the test began; 0: none yet
};
/// For failure messages: every field by name, the texts quoted, the show state by its name.
void PrintTo(const LaunchRecord& launch, std::ostream* out);

/// The last ShellExecute call of this test (count 0 and empty fields before the first).
const LaunchRecord& LastLaunchRequest();

/// Whether the next starts make launch records (on at the start of every test); off, a start
/// is only reaped. Installs the shell hook, for programs that do not reset the platform.
void RecordLaunches(bool on);
