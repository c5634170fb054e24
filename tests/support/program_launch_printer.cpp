// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/program_launch_printer.h"

#include <ostream>

#include "platform/testing/record_printing.h"

// Builds the text that gtest shows for a launch outcome or a whole launch record. gtest finds a
// PrintTo overload through the type of its argument, so a test only has to print the value. The
// record's overload writes its fields in one fixed order and hands the outcome to the other
// overload. An outcome that matches no case leaves the switch and is printed with its number.
void PrintTo(LaunchOutcome outcome, std::ostream* out) {
    switch (outcome) {
        case LaunchOutcome::Running:
            *out << "LaunchOutcome::Running";
            return;
        case LaunchOutcome::Exited:
            *out << "LaunchOutcome::Exited";
            return;
        case LaunchOutcome::Killed:
            *out << "LaunchOutcome::Killed";
            return;
        case LaunchOutcome::NotStarted:
            *out << "LaunchOutcome::NotStarted";
            return;
        case LaunchOutcome::Handed:
            *out << "LaunchOutcome::Handed";
            return;
        case LaunchOutcome::Skipped:
            *out << "LaunchOutcome::Skipped";
            return;
    }
    *out << "LaunchOutcome(" << static_cast<int>(outcome) << ")";
}

// The test compares this text character for character, so a field added or moved here has to
// change in the expected text as well.
void PrintTo(const ProgramLaunch& launch, std::ostream* out) {
    *out << "{id=" << launch.id << ", startTime=" << launch.startTime
         << ", endTime=" << launch.endTime << ", watchedPath=";
    // Quoting keeps an empty text visible as "".
    PrintQuotedText(launch.watchedPath, out);
    *out << ", commandLine=";
    PrintQuotedText(launch.commandLine, out);
    *out << ", directory=";
    PrintQuotedText(launch.directory, out);
    *out << ", program=";
    PrintQuotedText(launch.program, out);
    *out << ", processId=" << launch.processId << ", outcome=";
    PrintTo(launch.outcome, out);
    *out << ", exitCode=" << launch.exitCode << ", signal=" << launch.signal
         << ", failureCode=" << launch.failureCode << ", outputPath=";
    PrintQuotedText(launch.outputPath, out);
    *out << ", outputTail=";
    PrintQuotedText(launch.outputTail, out);
    *out << ", stamp=";
    PrintQuotedText(launch.stamp, out);
    *out << ", previousStamp=";
    PrintQuotedText(launch.previousStamp, out);
    *out << ", reason=" << LaunchReasonText(launch.reason) << ", policyNote=";
    PrintQuotedText(launch.policyNote, out);
    *out << "}";
}
