// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/shell_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/shell/shell.h"
#include "platform/shell/shell_codes.h"

namespace {

// Keeps the root from doubling its slash: "/" and "ls" give "/ls", "/usr" and "ls" give "/usr/ls".
std::string JoinPath(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '/') {
        return directory + name;
    }
    return directory + "/" + name;
}

std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // For "/x" the slash is at 0 and cutting there would leave an empty string, so the parent is
    // "/".
    if (slash == std::string::npos || slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

bool IsDirectory(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The search list that execvp uses when PATH is not set.
std::string DefaultSearchPath() {
    // The first call gives the length including the terminator, which the resize below drops
    // again.
    const std::size_t length = confstr(_CS_PATH, nullptr, 0);
    if (length == 0) {
        return "/bin:/usr/bin";
    }
    std::string list(length, '\0');
    confstr(_CS_PATH, list.data(), length);
    list.resize(length - 1);
    return list;
}

std::string FindOnSearchPath(const std::string& name) {
    const char* variable = std::getenv("PATH");
    const std::string list = variable != nullptr ? variable : DefaultSearchPath();
    std::size_t start = 0;
    // The bound is inclusive so that an empty last element counts: in "/bin:" the second round
    // starts at 5, the size, and searches the current directory. An empty PATH likewise gives one
    // round.
    while (start <= list.size()) {
        std::size_t colon = list.find(':', start);
        if (colon == std::string::npos) {
            colon = list.size();
        }
        // An empty element stands for the current directory, as POSIX has it.
        const std::string element = list.substr(start, colon - start);
        const std::string directory = AbsoluteDirectory(element);
        if (!directory.empty()) {
            const std::string candidate = JoinPath(directory, name);
            // A file of that name that cannot be run does not end the search; a later element may
            // still have a program.
            if (IsExecutableFile(candidate)) {
                return candidate;
            }
        }
        start = colon + 1;
    }
    return {};
}

// Tells a missing file (its directory is there) from a missing directory on the way.
std::uintptr_t CodeForMissing(const std::string& path) {
    return IsDirectory(ParentOf(path)) ? kShellFileNotFound : kShellPathNotFound;
}

bool IsBareName(const std::string& name) {
    return name.find('/') == std::string::npos;
}

}  // namespace

// The regular-file test is needed because X_OK on a directory means permission to search it, which
// would let directories pass as programs.
bool IsExecutableFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// Works on the text and does not check that the directory exists: "docs" under "/home" gives
// "/home/docs". Empty means that the current directory could not be read.
std::string AbsoluteDirectory(const std::string& directory) {
    if (!directory.empty() && directory.front() == '/') {
        return directory;
    }
    std::error_code error;
    const std::string current = std::filesystem::current_path(error).string();
    if (error) {
        return {};
    }
    return directory.empty() ? current : JoinPath(current, directory);
}

std::string FindProgram(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    if (IsBareName(name)) {
        return FindOnSearchPath(name);
    }
    const std::string path = name.front() == '/' ? name : JoinPath(AbsoluteDirectory(""), name);
    return IsExecutableFile(path) ? path : std::string{};
}

ShellFile FindShellFile(const std::string& name, const std::string& directory) {
    ShellFile file;
    if (name.empty()) {
        file.code = kShellFileNotFound;
        return file;
    }
    const std::string base = name.front() == '/' ? std::string{} : AbsoluteDirectory(directory);
    if (name.front() != '/' && base.empty()) {
        file.code = kShellPathNotFound;
        return file;
    }
    const std::string path = name.front() == '/' ? name : JoinPath(base, name);
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        file.code = kShellSucceeded;
        file.path = path;
        // Whatever exists but is not an executable regular file is a Document, directories
        // included.
        file.kind = S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0
                        ? ShellFileKind::Program
                        : ShellFileKind::Document;
        return file;
    }
    // Saved at once, because the search below makes system calls that overwrite errno.
    const int error = errno;
    // Reached when the name could not be examined in the directory, so a file there hides a
    // program of the same name on PATH, even if it cannot be run.
    if (IsBareName(name)) {
        file.path = FindOnSearchPath(name);
        if (!file.path.empty()) {
            file.code = kShellSucceeded;
            file.kind = ShellFileKind::Program;
            return file;
        }
    }
    // ENOENT does not say which part is missing. For "/a/b.txt" the code is 2 when "/a" is a
    // directory and 3 when it is not.
    file.code = error == ENOENT ? CodeForMissing(path) : ShellCodeForErrno(error);
    return file;
}

BOOL ShellFileExists(const char* name, const char* directory) {
    const ShellFile found =
        FindShellFile(name != nullptr ? name : "", directory != nullptr ? directory : "");
    // FindShellFile also succeeds for directories and devices, so the type is checked again here.
    struct stat status {};
    return found.code == kShellSucceeded && stat(found.path.c_str(), &status) == 0 &&
                   S_ISREG(status.st_mode)
               ? TRUE
               : FALSE;
}

std::uintptr_t CheckWorkingDirectory(const std::string& directory) {
    if (directory.empty()) {
        return kShellSucceeded;
    }
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0) {
        return ShellCodeForDirectoryErrno(errno);
    }
    if (!S_ISDIR(status.st_mode)) {
        return kShellPathNotFound;
    }
    // On a directory X_OK is the search permission, which entering it needs.
    if (access(directory.c_str(), X_OK) != 0) {
        return ShellCodeForDirectoryErrno(errno);
    }
    return kShellSucceeded;
}
