// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/shell_codes.h"

#include <cerrno>

std::uintptr_t ShellCodeForErrno(int error) {
    switch (error) {
        case ENOENT:
            return kShellFileNotFound;
        case ENOTDIR:
            return kShellPathNotFound;
        case EACCES:
        case EPERM:
            return kShellAccessDenied;
        case ENOMEM:
        case EAGAIN:  // out of processes (fork, RLIMIT_NPROC)
            return kShellOutOfMemory;
        case ENOEXEC:
        case ELIBBAD:
            return kShellNotAProgram;
        default:
            return kShellLaunchFailed;
    }
}

std::uintptr_t ShellCodeForDirectoryErrno(int error) {
    // ENOENT alone is treated differently: it gives 3 here and 2 in ShellCodeForErrno. EACCES, for
    // example, stays 5.
    if (error == ENOENT) {
        return kShellPathNotFound;
    }
    return ShellCodeForErrno(error);
}

const char* ShellCodeReason(std::uintptr_t code) {
    switch (code) {
        case kShellFileNotFound:
            return "the file is not there";
        case kShellPathNotFound:
            return "a directory on the way, or the working directory, is not there";
        case kShellAccessDenied:
            return "permission denied";
        case kShellOutOfMemory:
            return "no memory or no process slot";
        case kShellUnsafeProgram:
            return "others could have changed the program";
        case kShellNotAProgram:
            return "the system cannot run the file";
        case kShellNoAssociation:
            return "no application opens the file";
        default:
            return "the program could not start";
    }
}
