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
    if (error == ENOENT) {
        return kShellPathNotFound;
    }
    return ShellCodeForErrno(error);
}
