// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The launch history file, launches.log in the state directory: one plain-text line per
// event, the captured output indented beneath. It is only ever appended to; at 1 MiB it
// moves to launches.log.1 (replacing the one before) and a new file begins. Each line starts
// with the local date and time ("2026-12-22 08:04:23 "), then one of:
//   "started: <watched path>: <command line> in <directory> (<program>, process <pid>)", the
//   directory "." for ours ("handed to its application: ..." alike, for a handed document);
//   "exited N: <watched path> (process <pid>)" or "killed by signal N: ...", with the last
//   lines of its output (at most 20, of 4 KiB) beneath, each indented four blanks;
//   "failed to start: <watched path>: <command line>: <reason> (<code>)";
//   "still running as Ondrel ends: <watched path> (process <pid>)";
//   "skipped: still running: <watched path>";
//   "stopping: <watched path> (process <pid>, SIGTERM, SIGKILL after <grace> s)".
// A start that the busy policy queued or restarted ends in its note: " (queued)".

#include <cstddef>
#include <string>

constexpr std::size_t kLaunchLogLimitBytes = 1024 * 1024;

/// The history file's path.
std::string LaunchLogPath();

/// Appends text (whole lines) to the history file. A failure costs nothing else: it is said
/// once on standard error, as "ondrel: cannot write the launch history, launches go on:
/// OPERATION(PATH): REASON" (mkdir, open or write), and not again until a write has worked.
/// The file is opened as FileRule::kOwnNotLink allows (platform/files/regular_file.h): a FIFO,
/// a link or another user's file there is refused, "open(PATH): a FIFO, not a regular file".
/// Gives "" when the text went in, else that OPERATION(PATH): REASON.
std::string AppendLaunchLog(const std::string& text);
