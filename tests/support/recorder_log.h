// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading what the recorder program logged. A test points the recorder at its own log file
// (SetRecorderLog), starts it in any way (as a program, or as the application of a .txt
// document, see test_desktop.h) and waits for its lines.

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

/// One start of the recorder.
struct RecordedLaunch {
    std::string directory;               // its working directory
    std::vector<int> descriptors;        // the file descriptors open when it started
    std::vector<std::string> arguments;  // argv, argv[0] first
};
/// For failure messages: every field by name, the texts quoted.
void PrintTo(const RecordedLaunch& launch, std::ostream* out);

/// The absolute path of the recorder program.
std::string RecorderProgram();

/// Makes every recorder started from now on by this process append to log.
void SetRecorderLog(const std::string& log);

/// The starts that log holds so far (complete lines only; none when it does not exist).
std::vector<RecordedLaunch> ReadRecordedLaunches(const std::string& log);

/// Polls log until it holds at least count starts or timeout has passed, and gives what it
/// holds then: the caller checks the number.
std::vector<RecordedLaunch> WaitForRecordedLaunches(
    const std::string& log, std::size_t count,
    std::chrono::milliseconds timeout = std::chrono::seconds(10));

/// As WaitForRecordedLaunches, giving the first argument each start was given ("" for none),
/// in the order they were logged.
std::vector<std::string> WaitForLaunchedNames(const std::string& log, std::size_t count);
