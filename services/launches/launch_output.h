// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where launches leave their traces: the state directory, and one output file per launch in
// its output/ folder. A child writes its output straight to its file (opened for appending),
// so that it never waits on us and goes on writing when we have ended; our descriptor is closed
// once the child has started (the output guard keeps one of its own while the child runs). We
// read the file from the message loop, which never blocks on a regular file, and every read or
// cut opens it, does its work and closes it again.

#include <cstddef>
#include <cstdint>
#include <string>

/// A file of output larger than this is cut while its child runs (looked at every 250 ms) and
/// when it ends ...
constexpr std::size_t kOutputLimitBytes = 1024 * 1024;
/// ... to its last this many bytes.
constexpr std::size_t kOutputKeptBytes = 64 * 1024;
/// Between cuts, a file past kOutputLimitBytes that takes more than this on disk gives back
/// the space of all but its first block and its last kOutputKeptBytes (FreeOutputBeforeTail).
constexpr std::size_t kOutputRoomBeforeFreeing = kOutputLimitBytes / 2;
/// The output files of this many launches are kept; older ones are removed.
constexpr std::size_t kOutputFilesKept = 100;

/// Ondrel's state directory: $XDG_STATE_HOME/ondrel when XDG_STATE_HOME holds an absolute
/// path, else $HOME/.local/state/ondrel (HOME from the user database when unset).
std::string LaunchStateDirectory();

/// A new output file for the launch with that id, open for appending (close-on-exec), made with
/// mode 0600 in directories made with mode 0700. Its name is the local start date and time, our
/// process id and the launch's id: YYYYMMDD-HHMMSS-<pid>-<id>.out, the id of at least 6 digits.
/// It is opened as FileRule::kOwnNotLink allows (platform/files/regular_file.h), as is every
/// later open of it here: a link, a FIFO or another user's file of that name is refused, and
/// the launch goes on without its output, said once on standard error as "ondrel: cannot keep
/// the output of a launch, it goes on: open(PATH): a symbolic link, not followed" (and not
/// again until an output file was made). Other failures (a folder that cannot be made) are
/// left to the launch history's line.
struct OutputFile {
    int fd = -1;          // -1 when it could not be made
    std::string path;     // "" then
    std::string problem;  // "OPERATION(PATH): REASON" when it could not be made, else ""
};
OutputFile CreateLaunchOutput(std::uint64_t id);

/// Removes the oldest output files in the output folder beyond the newest kOutputFilesKept; the
/// launch records call it at the first launch of a run.
void RemoveOldOutputFiles();

/// Cuts the file at path to at most kOutputKeptBytes when it has grown past kOutputLimitBytes:
/// its last lines, from the start of a line (nothing of a line that began before the last
/// kOutputKeptBytes - 64 bytes), under a first line that says how many earlier bytes of output
/// were not kept, "[1966080 earlier bytes of output were not kept]", counting those of earlier
/// cuts too. The kept part is written at the start, then the file is truncated. A child
/// appending meanwhile goes on at the new end. Known debt: what the child appends between the
/// read of the kept part and the cut is lost.
void KeepOutputUnderLimit(const std::string& path);

/// When the file open on fd (for writing) is larger than kOutputLimitBytes and takes more than
/// kOutputRoomBeforeFreeing on disk, punches a hole (FALLOC_FL_PUNCH_HOLE, keeping its size)
/// from its second block to the last whole block before its last kOutputKeptBytes: those bytes
/// read as zeros and take no space, the next cut drops them, and a child appending goes on at
/// the end as before. The first block keeps the note of an earlier cut. Never at the same time
/// as a cut (KeepOutputUnderLimit). False when the file system cannot punch holes.
bool FreeOutputBeforeTail(int fd);

/// At most the last maxBytes of the file at path, from the start of a line, no more than
/// maxLines lines ("" when it cannot be read).
std::string ReadOutputTail(const std::string& path, std::size_t maxBytes, std::size_t maxLines);
