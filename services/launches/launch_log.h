#pragma once
// The launch history file, launches.log in the state directory: one plain-text line per
// event, the captured output indented beneath. It is only ever appended to; at 1 MiB it
// moves to launches.log.1 (replacing the one before) and a new file begins.

#include <cstddef>
#include <string>

constexpr std::size_t kLaunchLogLimitBytes = 1024 * 1024;

/// The history file's path.
std::string LaunchLogPath();

/// Appends text (whole lines) to the history file. A failure costs nothing else: it is said
/// once on standard error, naming the operation, the path and the reason, and not again
/// until a write has worked.
void AppendLaunchLog(const std::string& text);
