// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeping a running launch's output file small on disk at every moment, not only when the loop
// looks at it: a child that writes as fast as the disk takes it (`yes`) would otherwise fill
// hundreds of megabytes between two of the loop's cuts. A thread of ours waits on inotify for
// each write to a guarded file and gives back its space past the bound at once
// (FreeOutputBeforeTail), while the child goes on writing: it is never stopped, slowed or
// handed a pipe. The loop's cuts then drop what was given back.

#include <cstdint>
#include <string>

/// Guards the output file at path, open on fd (ours, for writing; duplicated, so the caller may
/// close its own), of the launch with that id until StopGuardingOutput. On a file system that
/// cannot punch holes the guard cuts the file instead (KeepOutputUnderLimit). False when the
/// file cannot be watched (no inotify watch to be had): the loop's cuts alone then hold it.
bool GuardOutput(std::uint64_t id, int fd, const std::string& path);

/// Stops guarding that launch's output and closes the guard's descriptor; nothing when it is
/// not guarded. Once it returns, the guard touches that file no more; after the last guarded
/// file, the guard's thread has ended and its inotify descriptor is closed.
void StopGuardingOutput(std::uint64_t id);
