#pragma once
// Where launches leave their traces: the state directory, and one output file per launch in
// its output/ folder. A child writes its output straight to its file (opened for appending),
// so that it never waits on us and goes on writing when we have ended; we read the file from
// the message loop, which never blocks on a regular file.

#include <cstddef>
#include <cstdint>
#include <string>

/// A file of output larger than this is cut while its child runs and when it ends ...
constexpr std::size_t kOutputLimitBytes = 1024 * 1024;
/// ... to its last this many bytes.
constexpr std::size_t kOutputKeptBytes = 64 * 1024;
/// The output files of this many launches are kept; older ones are removed.
constexpr std::size_t kOutputFilesKept = 100;

/// Ondrel's state directory: $XDG_STATE_HOME/ondrel when XDG_STATE_HOME holds an absolute
/// path, else $HOME/.local/state/ondrel (HOME from the user database when unset).
std::string LaunchStateDirectory();

/// A new output file for the launch with that id, open for appending (close-on-exec).
struct OutputFile {
    int fd = -1;  // -1 when it could not be made
    std::string path;
};
OutputFile CreateLaunchOutput(std::uint64_t id);

/// Removes the oldest output files in the output folder beyond the newest kOutputFilesKept.
void RemoveOldOutputFiles();

/// Cuts the file at path to its last kOutputKeptBytes when it has grown past
/// kOutputLimitBytes. A child appending meanwhile goes on at the new end.
void KeepOutputUnderLimit(const std::string& path);

/// At most the last maxBytes of the file at path, from the start of a line, no more than
/// maxLines lines ("" when it cannot be read).
std::string ReadOutputTail(const std::string& path, std::size_t maxBytes, std::size_t maxLines);
