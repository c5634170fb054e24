#pragma once
// What ShellExecute does around a start so that the launch is seen: the record, the output
// file, the history lines, the child watch and, for a failure, the notification.

#include <cstdint>
#include <string>

#include "platform/shell/started_child.h"

/// A start in hand: its record and its output file's descriptor (-1: the output is ours).
struct LaunchStart {
    std::uint64_t id = 0;  // 0 when not recorded
    int outputFd = -1;
};

/// Makes the record of a start of file with parameters in directory and opens its output.
/// Without a record (the shell hook asks for none) a start is only reaped: no output file,
/// no history, no notification.
LaunchStart BeginLaunch(const std::string& file, const std::string& parameters,
                        const std::string& directory);

/// Completes the record with what the start gave, closes our end of the output, writes the
/// history and watches the child until it ends.
void EndLaunchStart(const LaunchStart& start, const StartedChild& started);

/// Cuts the output of every running launch that has grown past the limit.
void KeepRunningOutputsUnderLimit();
