// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a launch record reads: in the launch history, the list's tooltips and notifications.

#include <cstdint>
#include <string>
#include <vector>

#include "services/launches/launch_records.h"

/// The time of day, local time: "08:04:23".
std::string ClockTimeText(std::int64_t time);
/// The date and time, local time: "2026-12-22 08:04:23".
std::string DateTimeText(std::int64_t time);

/// How it stands or ended: "running", "exited 3", "killed by signal 9", "handed to its
/// application", "failed to start: the file is not there (2)", "skipped: still running".
std::string LaunchOutcomeText(const ProgramLaunch& launch);

/// Why a launch that failed to start did not: the safe form's refusal as it was given ("/tmp/s/job
/// belongs to nobody, not to you or root, and is its own command line"), else the code's reason
/// with the code: "the file is not there (2)".
std::string LaunchFailureReason(const ProgramLaunch& launch);

/// What was started, for the launch history's details: "Started: /usr/bin/make (process 4711)";
/// without the process for one handed to its application, which runs elsewhere; "not started:
/// the file is not there (2)" for a start that failed, which made no process (its failure
/// reason).
std::string LaunchStartText(const ProgramLaunch& launch);

/// The line on standard error for its start as a copy without a window tells it, naming the
/// watched file and the command line: "started: /home/ann/report.txt: make -C doc all (process
/// 4711)", "handed to its application: ...: notes.txt", "failed to start: ...: frob: the file
/// is not there (2)".
std::string StartLineText(const ProgramLaunch& launch);

/// The same for its end: "exited 3: /home/ann/report.txt: make -C doc all (process 4711)",
/// "killed by signal 9: ...".
std::string EndLineText(const ProgramLaunch& launch);

/// Its start and end: "started 08:04:23, exited 3 at 08:04:25", "started 08:04:23, running".
std::string LaunchTimesText(const ProgramLaunch& launch);

/// The lines of an output text, without their line ends (a last line without one counts).
std::vector<std::string> OutputLines(const std::string& output);

/// The last line of its output that holds more than blanks ("" when none).
std::string LastOutputLine(const ProgramLaunch& launch);

/// The name of the watched file (the program's when none was named), for a notification.
std::string LaunchSubjectName(const ProgramLaunch& launch);
