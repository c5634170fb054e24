// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting programs with an argument list, never through a shell. The program is our own
// child, reaped by whoever its starter hands it to (shell_start_hook.h); every file
// descriptor but standard input (from /dev/null), output and error is closed before it runs.
// A program starts through posix_spawn, which returns why its child failed; a child made by
// GLib (a document's application) reports what failed before its program ran through a pipe.

#include <glib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell/started_child.h"

/// The step of a start that failed in the child.
enum class ChildStage : int { EnterDirectory = 1, RunProgram = 2 };

/// Why a child gave up before its program ran.
struct ChildFailure {
    ChildStage stage;
    int error;  // errno
};

/// A close-on-exec pipe through which a child says why it failed before its program ran.
/// The parent reads it once the start has returned, when the child has either replaced
/// itself by the program (closing the pipe) or written its failure and left.
class ChildReport {
  public:
    ChildReport();
    ~ChildReport();
    ChildReport(const ChildReport&) = delete;
    ChildReport& operator=(const ChildReport&) = delete;

    /// False when no pipe could be made (the errno is in OpenError).
    bool IsOpen() const { return writeEnd_ >= 0; }
    int OpenError() const { return openError_; }
    /// The descriptor that the child writes to.
    int WriteEnd() const { return writeEnd_; }
    /// In the parent, after the start returned: the child's failure, if it reported one.
    std::optional<ChildFailure> Receive();

  private:
    int readEnd_ = -1;
    int writeEnd_ = -1;
    int openError_ = 0;
};

/// In a child made by GLib, between fork and exec (async-signal-safe): makes the child the
/// leader of a process group of its own (pgid == pid), as every start is.
void LeadOwnProcessGroup();

/// In a child made by GLib, between fork and exec (async-signal-safe): reports the failure of stage
/// with errno error to the pipe and ends the child.
[[noreturn]] void FailInChild(int reportEnd, ChildStage stage, int error);

/// The result code for a child's failure.
std::uintptr_t ShellCodeForChildFailure(const ChildFailure& failure);

/// The result code for an error from g_spawn or from GIO's launching of an application.
std::uintptr_t ShellCodeForSpawnError(const GError* error);

/// The result code of a start once the child has reported: the spawn's error when it did not
/// start, else the child's failure when it reported one, else kShellSucceeded.
std::uintptr_t ShellCodeForStart(bool started, const GError* error,
                                 const std::optional<ChildFailure>& failure);

/// Starts program (an absolute path) with the argument list argumentZero and then the arguments,
/// each as it is, in directory (ours when empty), its standard output and error on
/// outputFd (-1: ours), with our environment and the additions ("NAME=value" each; one replaces
/// a variable of ours of its name). Code kShellSucceeded once the program runs; else the code for
/// why it could not (a file the kernel refuses to run, such as a script without an interpreter
/// line, is 11: it is never handed to a shell; a working directory that is gone when the program
/// starts is 3). The program starts with no signal blocked and every signal at its default, glibc's
/// own two included (a set from sigfillset leaves them out), as the leader of a process group of
/// its own.
StartedChild StartProgram(const std::string& program, const std::string& argumentZero,
                          const std::vector<std::string>& arguments, const std::string& directory,
                          int outputFd, const std::vector<std::string>& additions = {});

/// Reaps the child processId (0: none) when it ends, for a start that nobody watches.
void ReapWhenEnded(int processId);
