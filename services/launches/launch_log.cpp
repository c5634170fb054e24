#include "services/launches/launch_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/make_directories.h"
#include "services/launches/launch_output.h"

namespace {

bool failureSaid = false;

struct WriteFailure {
    std::string operation;  // "open(<path>)"
    int error = 0;
};

void SayFailureOnce(const WriteFailure& failure) {
    if (failureSaid) {
        return;
    }
    failureSaid = true;
    std::fprintf(stderr, "ondrel: cannot write the launch history, launches go on: %s: %s\n",
                 failure.operation.c_str(), std::strerror(failure.error));
}

// Moves a full history aside before the text goes in, so that no file outgrows the limit by
// more than one event.
void RotateWhenFull(const std::string& path, std::size_t adding) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 &&
        static_cast<std::size_t>(status.st_size) + adding > kLaunchLogLimitBytes &&
        status.st_size > 0) {
        std::rename(path.c_str(), (path + ".1").c_str());
    }
}

WriteFailure Append(const std::string& path, const std::string& text) {
    if (!MakeDirectories(LaunchStateDirectory())) {
        return {"mkdir(" + LaunchStateDirectory() + ")", errno};
    }
    RotateWhenFull(path, text.size());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        return {"open(" + path + ")", errno};
    }
    // One write, so that the lines of one event stay together beside another copy's.
    const ssize_t written = write(fd, text.data(), text.size());
    const int writeError = errno;
    close(fd);
    if (written != static_cast<ssize_t>(text.size())) {
        return {"write(" + path + ")", written < 0 ? writeError : ENOSPC};
    }
    return {};
}

}  // namespace

std::string LaunchLogPath() {
    return LaunchStateDirectory() + "/launches.log";
}

void AppendLaunchLog(const std::string& text) {
    const WriteFailure failure = Append(LaunchLogPath(), text);
    if (failure.error != 0) {
        SayFailureOnce(failure);
        return;
    }
    failureSaid = false;
}
