#pragma once
// What tests can see of the shell services: the last request to start something.

#include <cstdint>
#include <string>

/// One call of ShellExecute as it was made, and its result.
struct LaunchRecord {
    std::string file;        // the program or document, as passed
    std::string parameters;  // the parameter word, as passed (empty when none)
    std::string directory;   // the working directory, as passed (empty: the current one)
    int showState = 0;       // SW_ value asked for
    std::uintptr_t result = 0;
    unsigned count = 0;  // ShellExecute calls so far in this process; 0: none yet
};

/// The last ShellExecute call of this process (count 0 and empty fields before the first).
const LaunchRecord& LastLaunchRequest();

/// Called by ShellExecute: starts a new record of a request (count goes up by one).
void RecordLaunchRequest(const char* file, const char* parameters, const char* directory,
                         int showState);
/// Called by ShellExecute: the result of the request recorded last.
void RecordLaunchResult(std::uintptr_t result);
