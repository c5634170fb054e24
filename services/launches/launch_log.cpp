// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/launches/launch_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/make_directories.h"
#include "platform/files/regular_file.h"
#include "services/launches/launch_output.h"

namespace {

bool failureSaid = false;

void SayFailureOnce(const std::string& problem) {
    if (failureSaid) {
        return;
    }
    failureSaid = true;
    std::fprintf(stderr, "ondrel: cannot write the launch history, launches go on: %s\n",
                 problem.c_str());
}

struct OpenedLog {
    int fd = -1;
    std::string problem;  // "open(<path>): <reason>" when fd is -1
};

// Never through a link, never a FIFO that would hold the loop in its open, never another
// user's file.
OpenedLog OpenLog(const std::string& path, std::size_t adding) {
    for (int attempt = 0;; ++attempt) {
        const RegularFile file =
            OpenRegularFile(path, O_WRONLY | O_CREAT | O_APPEND, 0600, FileRule::kOwnNotLink);
        if (file.fd < 0) {
            return {-1, "open(" + path + "): " + RegularFileProblem(file)};
        }
        // A full history moves aside before the text goes in, so that no file outgrows the
        // limit by more than one event.
        const auto size = static_cast<std::size_t>(file.status.st_size);
        if (attempt > 0 || size == 0 || size + adding <= kLaunchLogLimitBytes) {
            return {file.fd, ""};
        }
        close(file.fd);
        std::rename(path.c_str(), (path + ".1").c_str());
    }
}

// "" when the text went in.
std::string Append(const std::string& path, const std::string& text) {
    if (!MakeDirectories(LaunchStateDirectory())) {
        return "mkdir(" + LaunchStateDirectory() + "): " + std::strerror(errno);
    }
    const OpenedLog log = OpenLog(path, text.size());
    if (log.fd < 0) {
        return log.problem;
    }
    // One write, so that the lines of one event stay together beside another copy's.
    const ssize_t written = write(log.fd, text.data(), text.size());
    const int writeError = errno;
    close(log.fd);
    if (written != static_cast<ssize_t>(text.size())) {
        return "write(" + path + "): " + std::strerror(written < 0 ? writeError : ENOSPC);
    }
    return "";
}

}  // namespace

std::string LaunchLogPath() {
    return LaunchStateDirectory() + "/launches.log";
}

std::string AppendLaunchLog(const std::string& text) {
    const std::string problem = Append(LaunchLogPath(), text);
    if (!problem.empty()) {
        SayFailureOnce(problem);
        return problem;
    }
    failureSaid = false;
    return "";
}
