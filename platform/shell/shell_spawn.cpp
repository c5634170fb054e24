#include "platform/shell/shell_spawn.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/shell/glib_handles.h"
#include "platform/shell/shell_codes.h"

namespace {

// What the child needs, prepared by the parent: between fork and exec nothing may allocate.
struct ProgramStart {
    const char* program;
    char* const* arguments;
    const char* directory;  // null: stay where we are
    int reportEnd;
};

// Runs in the child just before GLib would call exec. We make the exec call ourselves
// because GLib hands a file that the kernel refuses as ENOEXEC (a script without an
// interpreter line) to /bin/sh, and nothing we start goes through a shell.
void EnterDirectoryAndRun(gpointer data) {
    const auto* start = static_cast<const ProgramStart*>(data);
    if (start->directory != nullptr && chdir(start->directory) != 0) {
        FailInChild(start->reportEnd, ChildStage::EnterDirectory, errno);
    }
    execv(start->program, start->arguments);
    FailInChild(start->reportEnd, ChildStage::RunProgram, errno);
}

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
                          const std::string& parameters, const std::string& directory,
                          int outputFd) {
    ChildReport report;
    if (!report.IsOpen()) {
        return {ShellCodeForErrno(report.OpenError()), 0, program};
    }
    std::vector<char*> arguments{const_cast<char*>(argumentZero.c_str())};
    if (!parameters.empty()) {
        arguments.push_back(const_cast<char*>(parameters.c_str()));
    }
    arguments.push_back(nullptr);
    const ProgramStart start{program.c_str(), arguments.data(),
                             directory.empty() ? nullptr : directory.c_str(), report.WriteEnd()};
    GError* rawError = nullptr;
    GPid processId = 0;
    // G_SPAWN_DO_NOT_REAP_CHILD: the program is our child, so that its exit can be seen; the
    // caller's child watch reaps it. No G_SPAWN_LEAVE_DESCRIPTORS_OPEN: descriptors above 2
    // are closed. No search of PATH: the program has been looked up already, the same way
    // FindExecutable does.
    const gboolean spawned = g_spawn_async_with_fds(
        nullptr, arguments.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, EnterDirectoryAndRun,
        const_cast<ProgramStart*>(&start), &processId, -1, outputFd, outputFd, &rawError);
    const GErrorHandle error(rawError);
    return {ShellCodeForStart(spawned != FALSE, error.get(), report.Receive()),
            spawned != FALSE ? processId : 0, program};
}
