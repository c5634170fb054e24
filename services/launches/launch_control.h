// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Control over the launches that run: whether a watched file's last launch still runs, a call
// once it has ended, and stopping it. Every launch runs in a process group of its own, so that a stop
// reaches whatever its command started. "Still running" is the process Ondrel started: a
// document's application that hands the file to a copy of itself already running ends at
// once, and from then on nothing of that launch runs.

#include <cstdint>
#include <string>

/// The id of the newest launch for the watched file at path whose process still runs, or 0.
std::uint64_t RunningLaunchOf(const std::string& watchedPath);

/// What a launch ending or a stop ending hands back: the data given with it.
using LaunchEndHandler = void (*)(void* data);

/// Calls handler(data) from the message loop once the launch id has ended; at the loop's next
/// turn when it is not running (or not known).
void WhenLaunchEnds(std::uint64_t id, LaunchEndHandler handler, void* data);

/// The longest grace a stop gives, in seconds.
constexpr unsigned kMostStopGraceSeconds = 600;

/// Stops the launch id: SIGTERM to its process group, then SIGKILL to it when it still runs
/// after graceSeconds (held at 600). handler(data) is called from the loop once it has ended.
/// A stop of a launch already being stopped sends nothing again; its handler is called too.
/// The record says how it ended and after how long.
void StopLaunch(std::uint64_t id, unsigned graceSeconds, LaunchEndHandler handler, void* data);

/// True while a stop of the launch id waits for it to end.
bool LaunchIsBeingStopped(std::uint64_t id);

/// What a launch made after the stop of stoppedId says of it, once that stop has ended:
/// "restarted: stopped process N after 1.2 s" (tenths of a second); "restarted" when no stop
/// of it is known.
std::string RestartNote(std::uint64_t stoppedId);

/// The note of a skipped launch.
inline constexpr const char* kSkippedLaunchNote = "skipped: still running";

/// Records that a change of the watched file at path launched nothing because its last launch
/// still runs ("skipped: still running" in the history, the row's tooltip and the log): a record
/// of outcome Skipped, ended as it is made.
void RecordSkippedLaunch(const std::string& watchedPath);
