// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result codes of the shell services and how system errors become them. Codes below 32 are
// failures; the program's message for each code is chosen by the caller. 2: ENOENT for the file
// while its directory is there, an empty program word, or ENOENT from exec for a file that exists,
// as its interpreter is missing. 3: ENOENT for a directory on the way or the working directory,
// ENOTDIR, or G_SPAWN_ERROR_CHDIR. 5: EACCES or EPERM. 8: ENOMEM, EAGAIN, or GLib's failed fork.
// 11: ENOEXEC or ELIBBAD. 1: everything else (ELOOP, ENAMETOOLONG, ETXTBSY, E2BIG, EIO, a launch
// error of GIO's). GLib's spawn errors map the same way. 4: a program refused by the safe form
// (shell_run_check.h), never from an errno.

#include <cstdint>

constexpr std::uintptr_t kShellFileNotFound = 2;    // the file is not there
constexpr std::uintptr_t kShellPathNotFound = 3;    // a directory on the way is missing
constexpr std::uintptr_t kShellAccessDenied = 5;    // no permission to search, read or run
constexpr std::uintptr_t kShellOutOfMemory = 8;     // no memory or no process slot to start
constexpr std::uintptr_t kShellUnsafeProgram = 4;   // refused: others could have changed it
constexpr std::uintptr_t kShellNotAProgram = 11;    // the kernel refused the file's format
constexpr std::uintptr_t kShellNoAssociation = 31;  // SE_ERR_NOASSOC: no application
constexpr std::uintptr_t kShellLaunchFailed = 1;    // any other failure
constexpr std::uintptr_t kShellSucceeded = 33;      // found or started: above 32

/// Why a start failed, in words, for a code below 32: "the file is not there".
const char* ShellCodeReason(std::uintptr_t code);

/// The code for an errno value met while looking a file up or starting it.
std::uintptr_t ShellCodeForErrno(int error);

/// The code for an errno value met while entering a working directory: a missing one is a
/// missing path (3), not a missing file.
std::uintptr_t ShellCodeForDirectoryErrno(int error);
