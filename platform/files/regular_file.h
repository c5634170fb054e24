// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a file that must be a plain regular file: a settings file read, or a file Ondrel
// writes beside it (the launch history, a launch's output). The open never waits (a FIFO would
// wait for its other end, a device for whatever it serves), and what was opened is looked at
// before a byte moves.

#include <sys/stat.h>

#include <string>

/// What a file must be to be opened.
enum class FileRule {
    kRegular,     // a regular file, reached through links as any program would
    kOwnNotLink,  // a regular file of the user's whose name is not a symbolic link (the folders
                  // above it may be links: a home reached through one still works)
};

/// How OpenRegularFile ended.
struct RegularFile {
    int fd = -1;            // open (close-on-exec, blocking again), or -1
    int error = 0;          // the errno of an open or fstat that failed (ENOENT: not there)
    std::string refusal;    // why a file that is there was refused: "a FIFO, not a regular
                            // file", "a symbolic link, not followed", "owned by user 1001,
                            // not by you"; "" when none
    struct stat status {};  // the open file's status
};

/// Opens path with flags and, when it is made, mode; O_CLOEXEC and O_NOCTTY are added, and
/// O_NONBLOCK for the open alone (cleared once the file is known to be regular). Anything that
/// the rule does not allow is closed again unread and unwritten, with its refusal.
RegularFile OpenRegularFile(const std::string& path, int flags, mode_t mode, FileRule rule);

/// Why the file could not be opened, as a line says it: its refusal, else the error's text.
std::string RegularFileProblem(const RegularFile& file);
