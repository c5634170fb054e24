// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the shell services find the file that a program word or a document names: a relative
// name in a base directory (the current one when none is given), a bare name (no '/') that is
// not there also on PATH, as a shell would look a command up: an empty PATH element is the
// current directory, and no PATH at all means the system's default list.

#include <cstdint>
#include <string>

enum class ShellFileKind { Program, Document };

/// What a name stands for once it has been looked up.
struct ShellFile {
    std::uintptr_t code = 0;  // kShellSucceeded when found, else a code of shell_codes.h
    ShellFileKind kind = ShellFileKind::Document;
    std::string path;  // absolute, when found
};

/// Looks name up: relative in directory (the current directory when empty), a bare name not
/// found there on PATH. A regular file this user may execute is a Program, anything else
/// that exists a Document. Failures: 2 no such file, 3 a directory on the way missing, 5 a
/// directory on the way not searchable.
ShellFile FindShellFile(const std::string& name, const std::string& directory);

/// The absolute path of the program name: an absolute path as it stands, a name holding '/'
/// from the current directory, a bare name on PATH. Empty when it names no executable file.
std::string FindProgram(const std::string& name);

/// True for a regular file (symbolic links followed) that this user may execute.
bool IsExecutableFile(const std::string& path);

/// directory as an absolute path: the current directory when empty, a relative one joined to
/// the current directory. Empty when the current directory cannot be told.
std::string AbsoluteDirectory(const std::string& directory);

/// kShellSucceeded when a program can be started in directory (empty: the current one), else
/// 3 when it is missing or no directory, 5 when it may not be entered.
std::uintptr_t CheckWorkingDirectory(const std::string& directory);
