// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/instance/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Takes a flock on a lock file and reports how that went. LockInstance opens the path, checks the
// open file rather than the path, and only then tries the lock; failures leave through Refused,
// which closes the descriptor if there is one. Only a Taken result carries a descriptor, and the
// caller keeps the lock by keeping it open.
InstanceLock Refused(int file, const std::string& problem) {
    if (file >= 0) {
        close(file);
    }
    return {LockOutcome::Failed, -1, problem};
}

}  // namespace

InstanceLock LockInstance(const std::string& path) {
    // O_CLOEXEC matters for the lock: a launched program that inherited the descriptor would keep
    // it held after this process ended.
    const int file =
        open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (file < 0) {
        const int error = errno;
        return Refused(-1,
                       "open " + path + ": " +
                           (error == ELOOP ? "a symbolic link; refused" : std::strerror(error)));
    }
    struct stat status {};
    if (fstat(file, &status) != 0) {
        return Refused(file, "status of " + path + ": " + std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return Refused(file, "lock " + path + ": not a regular file; refused");
    }
    // Another user's lock file could be held by that user, and this copy would stay silent
    // without a socket; it is refused before it is tried.
    if (status.st_uid != geteuid()) {
        return Refused(file, "lock " + path + ": the file belongs to another user (uid " +
                                 std::to_string(status.st_uid) + "); refused");
    }
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // Contention is an ordinary outcome, so it carries no problem text.
        if (error == EWOULDBLOCK) {
            close(file);
            return {LockOutcome::HeldByAnotherCopy, -1, ""};
        }
        return Refused(file, "lock " + path + ": " + std::strerror(error));
    }
    return {LockOutcome::Taken, file, ""};
}
