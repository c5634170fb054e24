// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/launches/launch_texts.h"

#include <ctime>

#include "platform/shell/shell_codes.h"

namespace {

// Turns launch records into text for people, reading the records and changing nothing. The outcome
// picks the wording, and with it the fields that are used, such as the exit code or the signal.
// LaunchOutcomeText gives the phrase that the end line and the times text build on, and each text
// about a failed start takes its reason from LaunchFailureReason. The last functions split
// captured output into lines and choose a short name for the launch.
std::string FormatLocalTime(std::int64_t time, const char* format) {
    const auto seconds = static_cast<std::time_t>(time);
    std::tm broken{};
    localtime_r(&seconds, &broken);
    // The formats used here need at most 20 bytes for a four-digit year, the terminating null
    // included; strftime leaves the buffer's contents unspecified when the result does not fit.
    char text[64] = "";
    std::strftime(text, sizeof text, format, &broken);
    return text;
}

// "/home/ann/report.txt" gives "report.txt"; a path ending in a slash gives "".
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Why a start failed, with its code: "the file is not there (2)".
std::string ShellFailureText(std::uintptr_t code) {
    return std::string(ShellCodeReason(code)) + " (" + std::to_string(code) + ")";
}

}  // namespace

std::string LaunchFailureReason(const ProgramLaunch& launch) {
    return launch.refusal.empty() ? ShellFailureText(launch.failureCode) : launch.refusal;
}

std::string ClockTimeText(std::int64_t time) {
    return FormatLocalTime(time, "%H:%M:%S");
}

std::string DateTimeText(std::int64_t time) {
    return FormatLocalTime(time, "%Y-%m-%d %H:%M:%S");
}

std::string LaunchStartText(const ProgramLaunch& launch) {
    switch (launch.outcome) {
        case LaunchOutcome::NotStarted:
            return "not started: " + LaunchFailureReason(launch);
        case LaunchOutcome::Handed:
            return "Started: " + launch.program;
        default:
            return "Started: " + launch.program + " (process " + std::to_string(launch.processId) +
                   ")";
    }
}

std::string LaunchOutcomeText(const ProgramLaunch& launch) {
    switch (launch.outcome) {
        case LaunchOutcome::Running:
            return "running";
        case LaunchOutcome::Exited:
            return "exited " + std::to_string(launch.exitCode);
        case LaunchOutcome::Killed:
            return "killed by signal " + std::to_string(launch.signal);
        case LaunchOutcome::Handed:
            return "handed to its application";
        case LaunchOutcome::Skipped:
            // The note is the whole text here, so it has to carry its own wording, such as
            // "skipped: still running".
            return launch.policyNote;
        case LaunchOutcome::NotStarted:
            return "failed to start: " + LaunchFailureReason(launch);
    }
    // Reached only by a value outside the enumeration, since the switch names each outcome and has
    // no default.
    return "";
}

std::string StartLineText(const ProgramLaunch& launch) {
    const std::string subject = launch.watchedPath + ": " + launch.commandLine;
    switch (launch.outcome) {
        case LaunchOutcome::NotStarted:
            return "failed to start: " + subject + ": " + LaunchFailureReason(launch);
        case LaunchOutcome::Handed:
            return "handed to its application: " + subject;
        default:
            return "started: " + subject + " (process " + std::to_string(launch.processId) + ")";
    }
}

std::string EndLineText(const ProgramLaunch& launch) {
    return LaunchOutcomeText(launch) + ": " + launch.watchedPath + ": " + launch.commandLine +
           " (process " + std::to_string(launch.processId) + ")";
}

std::string LaunchTimesText(const ProgramLaunch& launch) {
    const std::string started = "started " + ClockTimeText(launch.startTime);
    switch (launch.outcome) {
        case LaunchOutcome::Exited:
        case LaunchOutcome::Killed:
            return started + ", " + LaunchOutcomeText(launch) + " at " +
                   ClockTimeText(launch.endTime);
        // Nothing ran, so the word "started" is left out and the start time stands alone:
        // "08:04:23, skipped: still running".
        case LaunchOutcome::NotStarted:
        case LaunchOutcome::Skipped:
            return ClockTimeText(launch.startTime) + ", " + LaunchOutcomeText(launch);
        // Running and handed launches come here: no end was seen for them, so endTime is not
        // shown.
        default:
            return started + ", " + LaunchOutcomeText(launch);
    }
}

std::vector<std::string> OutputLines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty lines in between are kept, but a final line end adds none: "a\n\nb\n" gives "a", ""
    // and "b".
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        lines.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string LastOutputLine(const ProgramLaunch& launch) {
    const std::string& tail = launch.outputTail;
    std::size_t end = tail.size();
    // Walks back line by line, with end just past the current line. For "done\n \n" it goes from 7
    // to 6 to 4, passing an empty and a blank line, then returns "done". As end is above 0, end -
    // 1 cannot wrap around.
    while (end > 0) {
        const std::size_t start = tail.rfind('\n', end - 1);
        const std::size_t first = start == std::string::npos ? 0 : start + 1;
        const std::string line = tail.substr(first, end - first);
        // A carriage return counts as blank in this test, but the line is returned untrimmed.
        if (line.find_first_not_of(" \t\r") != std::string::npos) {
            return line;
        }
        end = start == std::string::npos ? 0 : start;
    }
    return "";
}

std::string LaunchSubjectName(const ProgramLaunch& launch) {
    return BaseName(launch.watchedPath.empty() ? launch.program : launch.watchedPath);
}
