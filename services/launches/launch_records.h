// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The launches of this run, as the shell services saw them: one plain record per program
// started or document handed to its application by ShellExecute, from the start to the end,
// with the last lines of what it wrote. The records of the last 100 launches are kept (and
// of any launch still running).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"
#include "services/launches/launch_context.h"

/// Where a launch stands.
enum class LaunchOutcome {
    Running,     // started, not ended yet
    Exited,      // ended by itself, with exitCode
    Killed,      // ended by signal
    NotStarted,  // the start failed, with failureCode
    Handed,      // handed to an application that runs elsewhere (over D-Bus): no end is seen
    Skipped,     // nothing started: the busy policy skipped a change while the last launch ran
};

/// One launch.
struct ProgramLaunch {
    std::uint64_t id = 0;        // counts up from 1 in this run
    std::int64_t startTime = 0;  // seconds since 1970
    std::int64_t endTime = 0;    // 0 while running
    std::string watchedPath;     // the watched file that caused it ("" when none was named)
    std::string stamp;           // the watched file's stamp text as it was launched for
    std::string previousStamp;   // its stamp before the change ("" when it did not exist)
    LaunchReason reason = LaunchReason::kChanged;
    std::string policyNote;      // what the busy policy did first ("" for nothing): "queued",
                                 // "restarted: stopped process N after 1.2 s", "skipped: ..."
    std::string commandLine;     // as started: the program word (in double quotes when it
                                 // holds a blank), then a blank and the parameter word if any
    std::string directory;       // the working directory as given ("" for ours)
    std::string program;         // the absolute path of what was started
    int processId = 0;           // 0 when no process of ours was made
    LaunchOutcome outcome = LaunchOutcome::Running;
    int exitCode = 0;                // Exited
    int signal = 0;                  // Killed
    std::uintptr_t failureCode = 0;  // NotStarted: the ShellExecute result
    std::string refusal;             // NotStarted as unsafe (4): why, naming file and owner
    std::string outputPath;          // the file of its output ("" when none: a start that
                                     // failed or was handed to an application keeps none)
    std::string outputTail;          // its last lines of output, once it ended
    std::string notRecorded;         // what of its traces could not be written, and why ("" for
                                     // nothing): "launch history: open(<path>): a FIFO, not a
                                     // regular file", "output: open(<path>): ..."
};

/// The next ShellExecute call is made for the watched file at path; the record of that call
/// names it. Cleared by that call. SetNextLaunchContext with a context of that path alone.
void SetNextLaunchWatchedPath(const std::string& path);

/// From now on, each time a record is added or changes, message is posted to window with
/// the record's id in wParam. A null window stops the notices.
void NotifyLaunchChanges(HWND window, UINT message);

/// The records, the newest first.
std::vector<ProgramLaunch> LaunchRecordsNewestFirst();

/// The newest record of a launch for the watched file at path, or null.
const ProgramLaunch* LastLaunchOf(const std::string& watchedPath);

/// The record with that id, or null once it has been dropped.
const ProgramLaunch* LaunchRecordById(std::uint64_t id);

/// The last 64 KiB of what the launch wrote, as far as it has written, from the start of a
/// line and at most its last 2000 lines ("" when nothing).
std::string LaunchOutputText(const ProgramLaunch& launch);

/// Says in the launch history that the launches still running go on without us; called as
/// the program ends.
void RecordLaunchesStillRunning();
