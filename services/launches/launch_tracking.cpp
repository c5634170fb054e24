// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/launches/launch_tracking.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/shell/shell_codes.h"
#include "platform/shell/shell_hook.h"
#include "platform/shell/shell_start_hook.h"
#include "platform/window/application.h"
#include "services/launches/child_watch.h"
#include "services/launches/launch_context.h"
#include "services/launches/launch_log.h"
#include "services/launches/launch_notification.h"
#include "services/launches/launch_output.h"
#include "services/launches/launch_store.h"
#include "services/launches/launch_texts.h"
#include "services/launches/loop_repeat.h"
#include "services/launches/output_guard.h"

namespace {

// What a record keeps of the output, and how much of it the history shows.
constexpr std::size_t kTailBytes = 4096;
constexpr std::size_t kTailLines = 20;
// How often a running launch's output is looked at, to keep it under its limit.
constexpr unsigned kOutputCheckMilliseconds = 250;

bool outputCheckRuns = false;
bool oldOutputsSwept = false;

// The word rule: a program word with a blank is quoted, so the line splits back.
std::string CommandLineOf(const std::string& file, const std::string& parameters) {
    const std::string program = file.find(' ') != std::string::npos ? "\"" + file + "\"" : file;
    return parameters.empty() ? program : program + " " + parameters;
}

std::string IndentedOutput(const std::string& tail) {
    std::string indented;
    for (const std::string& line : OutputLines(tail)) {
        indented += "    " + line + "\n";
    }
    return indented;
}

std::string EventHead(std::int64_t time, const std::string& what, const ProgramLaunch& launch) {
    return DateTimeText(time) + " " + what + ": " + launch.watchedPath;
}

// A copy without a window tells each launch on standard error too, beside its boxes' lines:
// under a service manager that is the journal.
void SayWhenHeadless(const std::string& line) {
    if (PlatformIsHeadless()) {
        std::fprintf(stderr, "ondrel: %s\n", line.c_str());
        std::fflush(stderr);
    }
}

// Writes the history's text for the launch; a text that could not go in leaves its reason in
// the record.
void Log(ProgramLaunch& launch, const std::string& text) {
    const std::string problem = AppendLaunchLog(text);
    if (!problem.empty()) {
        launch.notRecorded = "launch history: " + problem;
    }
}

void LogStart(ProgramLaunch& launch) {
    SayWhenHeadless(StartLineText(launch));
    if (launch.outcome == LaunchOutcome::NotStarted) {
        Log(launch, EventHead(launch.startTime, "failed to start", launch) + ": " +
                        launch.commandLine + ": " + LaunchFailureReason(launch) + "\n");
        return;
    }
    const std::string what =
        launch.outcome == LaunchOutcome::Handed ? "handed to its application" : "started";
    Log(launch, EventHead(launch.startTime, what, launch) + ": " + launch.commandLine + " in " +
                    (launch.directory.empty() ? "." : launch.directory) + " (" + launch.program +
                    ", process " + std::to_string(launch.processId) + ")" +
                    (launch.policyNote.empty() ? "" : " (" + launch.policyNote + ")") + "\n");
}

void LogEnd(ProgramLaunch& launch) {
    SayWhenHeadless(EndLineText(launch));
    Log(launch, EventHead(launch.endTime, LaunchOutcomeText(launch), launch) + " (process " +
                    std::to_string(launch.processId) + ")\n" + IndentedOutput(launch.outputTail));
}

bool Failed(const ProgramLaunch& launch) {
    return launch.outcome == LaunchOutcome::Killed ||
           (launch.outcome == LaunchOutcome::Exited && launch.exitCode != 0);
}

void NotifyFailure(const ProgramLaunch& launch) {
    const std::string lastLine = LastOutputLine(launch);
    ShowDesktopNotification(
        LaunchSubjectName(launch),
        lastLine.empty() ? LaunchOutcomeText(launch) : LaunchOutcomeText(launch) + ": " + lastLine);
}

bool AnyRunningOutput() {
    for (const ProgramLaunch& launch : LaunchStore()) {
        if (launch.outcome == LaunchOutcome::Running && !launch.outputPath.empty()) {
            return true;
        }
    }
    return false;
}

bool CheckRunningOutputs() {
    KeepRunningOutputsUnderLimit();
    outputCheckRuns = AnyRunningOutput();
    return outputCheckRuns;
}

void StartOutputCheck() {
    if (!outputCheckRuns) {
        outputCheckRuns = true;
        RepeatFromLoop(kOutputCheckMilliseconds, CheckRunningOutputs);
    }
}

void ChildEnded(int /*processId*/, int waitStatus, void* data) {
    ProgramLaunch* launch = FindLaunchRecord(reinterpret_cast<std::uintptr_t>(data));
    // Not recorded, forgotten, or failed before its program ran (said at the start).
    if (launch == nullptr || launch->outcome != LaunchOutcome::Running) {
        return;
    }
    const ChildEnd end = ChildEndFromStatus(waitStatus);
    launch->endTime = std::time(nullptr);
    launch->outcome = end.killed ? LaunchOutcome::Killed : LaunchOutcome::Exited;
    (end.killed ? launch->signal : launch->exitCode) = end.code;
    if (!launch->outputPath.empty()) {
        StopGuardingOutput(launch->id);
        KeepOutputUnderLimit(launch->outputPath);
        launch->outputTail = ReadOutputTail(launch->outputPath, kTailBytes, kTailLines);
    }
    LogEnd(*launch);
    if (Failed(*launch)) {
        NotifyFailure(*launch);
    }
    PostLaunchChange(launch->id);
}

LaunchOutcome OutcomeOfStart(const StartedChild& started) {
    if (started.code != kShellSucceeded) {
        return LaunchOutcome::NotStarted;
    }
    return started.processId > 0 ? LaunchOutcome::Running : LaunchOutcome::Handed;
}

// Makes the record of a start of file with parameters in directory, for the context set for it,
// and opens its output; the command is told the context in its environment. Without a record
// (the shell hook asks for none) a start is only reaped: no output file, no history, no
// notification.
ShellStart BeginLaunch(const std::string& file, const std::string& parameters,
                       const std::string& directory) {
    LaunchContext context = TakeNextLaunchContext();
    ShellStart start;
    start.environment = LaunchEnvironment(context);
    const ShellHook* hook = InstalledShellHook;
    if (hook != nullptr && hook->recordsLaunches != nullptr && !hook->recordsLaunches()) {
        return start;
    }
    if (!oldOutputsSwept) {
        oldOutputsSwept = true;
        RemoveOldOutputFiles();
    }
    ProgramLaunch launch;
    launch.startTime = std::time(nullptr);
    launch.watchedPath = std::move(context.watchedPath);
    launch.stamp = std::move(context.stamp);
    launch.previousStamp = std::move(context.previousStamp);
    launch.reason = context.reason;
    launch.policyNote = std::move(context.policyNote);
    launch.commandLine = CommandLineOf(file, parameters);
    launch.directory = directory;
    ProgramLaunch& record = AddLaunchRecord(std::move(launch));
    const OutputFile output = CreateLaunchOutput(record.id);
    record.outputPath = output.path;
    if (!output.problem.empty()) {
        record.notRecorded = "output: " + output.problem;
    }
    start.id = record.id;
    start.outputFd = output.fd;
    return start;
}

// Completes the record with what the start gave, closes our end of the output, writes the
// history and watches the child until it ends.
void EndLaunchStart(const ShellStart& start, const StartedChild& started) {
    ProgramLaunch* launch = FindLaunchRecord(start.id);
    if (start.outputFd >= 0 && started.processId > 0 && launch != nullptr &&
        !launch->outputPath.empty()) {
        GuardOutput(start.id, start.outputFd, launch->outputPath);
    }
    if (start.outputFd >= 0) {
        close(start.outputFd);
    }
    if (started.processId > 0) {
        WatchChildExit(started.processId, ChildEnded, reinterpret_cast<void*>(start.id));
    }
    if (launch == nullptr) {
        return;
    }
    launch->program = started.program;
    launch->processId = started.processId;
    launch->outcome = OutcomeOfStart(started);
    launch->failureCode = launch->outcome == LaunchOutcome::NotStarted ? started.code : 0;
    launch->refusal = started.refusal;
    if (launch->outcome != LaunchOutcome::Running && !launch->outputPath.empty()) {
        StopGuardingOutput(launch->id);
        unlink(launch->outputPath.c_str());
        launch->outputPath.clear();
    }
    LogStart(*launch);
    if (launch->outcome == LaunchOutcome::Running && !launch->outputPath.empty()) {
        StartOutputCheck();
    }
    PostLaunchChange(launch->id);
}

const ShellStartHook kLaunchTracking{BeginLaunch, EndLaunchStart};

}  // namespace

void TrackShellStarts() {
    InstalledShellStartHook = &kLaunchTracking;
}

void KeepRunningOutputsUnderLimit() {
    for (const ProgramLaunch& launch : LaunchStore()) {
        if (launch.outcome == LaunchOutcome::Running && !launch.outputPath.empty()) {
            KeepOutputUnderLimit(launch.outputPath);
        }
    }
}
