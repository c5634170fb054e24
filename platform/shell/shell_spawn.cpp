// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/shell_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/shell/shell_codes.h"
#include "platform/shell/shell_path.h"

namespace {

// The actions the child takes before its program runs: standard input from /dev/null, output
// and error to outputFd (ours when -1), every other descriptor closed, then the directory.
class ChildActions {
  public:
    ChildActions() { posix_spawn_file_actions_init(&actions_); }
    ~ChildActions() { posix_spawn_file_actions_destroy(&actions_); }
    ChildActions(const ChildActions&) = delete;
    ChildActions& operator=(const ChildActions&) = delete;

    /// 0, or the errno of the action that could not be recorded.
    int Prepare(int outputFd, const std::string& directory) {
        int error =
            posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (error == 0 && outputFd >= 0) {
            error = posix_spawn_file_actions_adddup2(&actions_, outputFd, STDOUT_FILENO);
        }
        if (error == 0 && outputFd >= 0) {
            error = posix_spawn_file_actions_adddup2(&actions_, outputFd, STDERR_FILENO);
        }
        if (error == 0) {
            error = posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
        }
        if (error == 0 && !directory.empty()) {
            error = posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str());
        }
        return error;
    }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_{};
};

// The program starts with no signal blocked and every signal at its default, whatever our
// own threads block or ignore, in a process group of its own: a stop sent to the group reaches
// whatever the program starts in turn.
class ChildAttributes {
  public:
    ChildAttributes() { posix_spawnattr_init(&attributes_); }
    ~ChildAttributes() { posix_spawnattr_destroy(&attributes_); }
    ChildAttributes(const ChildAttributes&) = delete;
    ChildAttributes& operator=(const ChildAttributes&) = delete;

    /// 0, or the errno of the attribute that could not be set.
    int Prepare() {
        sigset_t none;
        sigemptyset(&none);
        // Every signal, the C library's own two included: sigfillset leaves those out, and
        // the child would then start the program with them ignored.
        sigset_t all;
        std::memset(&all, 0xff, sizeof all);
        int error = posix_spawnattr_setsigmask(&attributes_, &none);
        if (error == 0) {
            error = posix_spawnattr_setsigdefault(&attributes_, &all);
        }
        if (error == 0) {
            error = posix_spawnattr_setpgroup(&attributes_, 0);
        }
        if (error == 0) {
            error = posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK |
                                                               POSIX_SPAWN_SETSIGDEF |
                                                               POSIX_SPAWN_SETPGROUP);
        }
        return error;
    }
    const posix_spawnattr_t* Get() const { return &attributes_; }

  private:
    posix_spawnattr_t attributes_{};
};

// A failed start gives one errno for the chdir and the exec alike; the directory, checked
// again, says which of the two it was.
std::uintptr_t ShellCodeForSpawnErrno(int error, const std::string& directory) {
    const std::uintptr_t directoryCode = CheckWorkingDirectory(directory);
    return directoryCode != kShellSucceeded ? directoryCode : ShellCodeForErrno(error);
}

// The name of a "NAME=value" entry, with its '='.
std::string_view VariableName(std::string_view entry) {
    const std::size_t equals = entry.find('=');
    return equals == std::string_view::npos ? entry : entry.substr(0, equals + 1);
}

bool IsReplaced(std::string_view entry, const std::vector<std::string>& additions) {
    for (const std::string& addition : additions) {
        if (VariableName(addition) == VariableName(entry)) {
            return true;
        }
    }
    return false;
}

// Our environment with the additions put in, as the pointers an exec takes (null at the end);
// they point into ours and into additions.
std::vector<char*> EnvironmentWith(const std::vector<std::string>& additions) {
    std::vector<char*> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!IsReplaced(*entry, additions)) {
            entries.push_back(*entry);
        }
    }
    for (const std::string& addition : additions) {
        entries.push_back(const_cast<char*>(addition.c_str()));
    }
    entries.push_back(nullptr);
    return entries;
}

void ForgetEndedChild(GPid /*processId*/, gint /*waitStatus*/, gpointer /*data*/) {}

}  // namespace

ChildReport::ChildReport() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        openError_ = errno;
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
}

ChildReport::~ChildReport() {
    if (readEnd_ >= 0) {
        close(readEnd_);
    }
    if (writeEnd_ >= 0) {
        close(writeEnd_);
    }
}

std::optional<ChildFailure> ChildReport::Receive() {
    // Our own write end must be closed, or the read would wait for ever.
    close(writeEnd_);
    writeEnd_ = -1;
    ChildFailure failure{};
    ssize_t got = 0;
    do {
        got = read(readEnd_, &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof failure)) {
        return std::nullopt;
    }
    return failure;
}

void LeadOwnProcessGroup() {
    // Fails only for a process that leads a session, which a child just made never does.
    setpgid(0, 0);
}

void FailInChild(int reportEnd, ChildStage stage, int error) {
    const ChildFailure failure{stage, error};
    // A pipe write this small is atomic; if it fails there is no one left to tell.
    [[maybe_unused]] const ssize_t written = write(reportEnd, &failure, sizeof failure);
    _exit(127);
}

std::uintptr_t ShellCodeForChildFailure(const ChildFailure& failure) {
    if (failure.stage == ChildStage::EnterDirectory) {
        return ShellCodeForDirectoryErrno(failure.error);
    }
    return ShellCodeForErrno(failure.error);
}

std::uintptr_t ShellCodeForSpawnError(const GError* error) {
    if (error == nullptr || error->domain != G_SPAWN_ERROR) {
        return kShellLaunchFailed;
    }
    switch (error->code) {
        case G_SPAWN_ERROR_NOENT:
            return kShellFileNotFound;
        case G_SPAWN_ERROR_CHDIR:
        case G_SPAWN_ERROR_NOTDIR:
            return kShellPathNotFound;
        case G_SPAWN_ERROR_ACCES:
        case G_SPAWN_ERROR_PERM:
            return kShellAccessDenied;
        case G_SPAWN_ERROR_FORK:
        case G_SPAWN_ERROR_NOMEM:
            return kShellOutOfMemory;
        case G_SPAWN_ERROR_NOEXEC:
        case G_SPAWN_ERROR_LIBBAD:
            return kShellNotAProgram;
        default:
            return kShellLaunchFailed;
    }
}

std::uintptr_t ShellCodeForStart(bool started, const GError* error,
                                 const std::optional<ChildFailure>& failure) {
    if (!started) {
        return ShellCodeForSpawnError(error);
    }
    if (failure.has_value()) {
        return ShellCodeForChildFailure(*failure);
    }
    return kShellSucceeded;
}

StartedChild StartProgram(const std::string& program, const std::string& argumentZero,
                          const std::vector<std::string>& arguments, const std::string& directory,
                          int outputFd, const std::vector<std::string>& additions) {
    std::vector<char*> argumentList{const_cast<char*>(argumentZero.c_str())};
    for (const std::string& argument : arguments) {
        argumentList.push_back(const_cast<char*>(argument.c_str()));
    }
    argumentList.push_back(nullptr);
    ChildActions actions;
    ChildAttributes attributes;
    int error = actions.Prepare(outputFd, directory);
    if (error == 0) {
        error = attributes.Prepare();
    }
    if (error != 0) {
        return {ShellCodeForErrno(error), 0, program, ""};
    }
    // posix_spawn, not posix_spawnp: the program has been looked up already, the same way
    // FindExecutable does, and a file the kernel refuses is never handed to a shell. glibc's
    // child shares our memory until its exec (no copy of this process is made), and returns
    // once the program runs; a child that failed before has been reaped, its errno returned.
    pid_t processId = 0;
    std::vector<char*> environment = EnvironmentWith(additions);
    error = posix_spawn(&processId, program.c_str(), actions.Get(), attributes.Get(),
                        argumentList.data(), environment.data());
    if (error != 0) {
        return {ShellCodeForSpawnErrno(error, directory), 0, program, ""};
    }
    return {kShellSucceeded, processId, program, ""};
}

void ReapWhenEnded(int processId) {
    if (processId > 0) {
        g_child_watch_add(processId, ForgetEndedChild, nullptr);
    }
}
