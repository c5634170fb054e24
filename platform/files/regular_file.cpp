// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string KindRefusal(mode_t mode) {
    if (S_ISLNK(mode)) {
        return "a symbolic link, not followed";
    }
    const char* kind = S_ISFIFO(mode)                   ? "a FIFO"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISDIR(mode)                  ? "a directory"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "a special file";
    return std::string(kind) + ", not a regular file";
}

// Refuses what the rule does not allow; true when the file may be used.
bool Allowed(RegularFile& file, FileRule rule) {
    if (!S_ISREG(file.status.st_mode)) {
        file.refusal = KindRefusal(file.status.st_mode);
    } else if (rule == FileRule::kOwnNotLink && file.status.st_uid != geteuid()) {
        file.refusal = "owned by user " + std::to_string(file.status.st_uid) + ", not by you";
    }
    return file.refusal.empty();
}

void CloseFile(RegularFile& file) {
    close(file.fd);
    file.fd = -1;
}

}  // namespace

RegularFile OpenRegularFile(const std::string& path, int flags, mode_t mode, FileRule rule) {
    RegularFile file;
    const int nameRule = rule == FileRule::kOwnNotLink ? O_NOFOLLOW : 0;
    file.fd = open(path.c_str(), flags | nameRule | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (file.fd < 0) {
        file.error = errno;
        // A link not followed fails with ELOOP, a FIFO without a reader with ENXIO, a
        // directory with EISDIR: say what is there rather than the error's text.
        struct stat there {};
        if (file.error != ENOENT && lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
            file.refusal = KindRefusal(there.st_mode);
        }
        return file;
    }
    if (fstat(file.fd, &file.status) != 0) {
        file.error = errno;
        CloseFile(file);
        return file;
    }
    if (!Allowed(file, rule)) {
        CloseFile(file);
        return file;
    }
    // A child that gets the descriptor must find it blocking, as it would any file.
    const int status = fcntl(file.fd, F_GETFL);
    if (status < 0 || fcntl(file.fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        file.error = errno;
        CloseFile(file);
    }
    return file;
}

std::string RegularFileProblem(const RegularFile& file) {
    return file.refusal.empty() ? std::strerror(file.error) : file.refusal;
}
