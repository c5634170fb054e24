// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/instance/listening_socket.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Makes the listening Unix socket and takes connections from it while keeping some descriptors
// free for the process. ListenAt builds the socket in a private folder and renames it into place;
// AcceptConnection then gives one outcome per call. Both refill the spare, a duplicate of the
// listening descriptor that is given up in a shortage. ForgetSpareDescriptor belongs to shutdown,
// because the spare keeps the socket open after the caller has closed its own descriptor.
int spare = -1;

// Descriptors that connections never take: launches, the profile's write-out and the toolkit
// need their own, however many later starts hold their connections open.
constexpr rlim_t kKeptFree = 64;

// True when the connection's descriptor is one of the last kKeptFree the process may open.
bool TakesAKeptDescriptor(int connection) {
    // A new descriptor gets the lowest free number, so a high one means those below are in use:
    // with a limit of 1024, 960 and up are refused.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return false;
    }
    return limit.rlim_cur <= kKeptFree ||
           static_cast<rlim_t>(connection) >= limit.rlim_cur - kKeptFree;
}

ListeningSocket Problem(const std::string& operation, const std::string& path, int error) {
    return {-1, operation + " " + path + ": " + std::strerror(error)};
}

bool IsShortage(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

void KeepSpare(int listening) {
    if (spare < 0) {
        // If this fails, the spare stays -1 and the next call tries again.
        spare = fcntl(listening, F_DUPFD_CLOEXEC, 0);
    }
}

// Binds, sets the mode and listens, at a path nobody else can reach yet.
int ListeningAt(const std::string& path, int& error) {
    const int made = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (made < 0) {
        error = errno;
        return -1;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The + 1 copies the ending zero byte; ListenAt has checked that the path fits.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (bind(made, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        chmod(path.c_str(), 0600) != 0 || listen(made, SOMAXCONN) != 0) {
        error = errno;
        close(made);
        return -1;
    }
    return made;
}

}  // namespace

ListeningSocket ListenAt(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string folder = path.substr(0, slash == std::string::npos ? 0 : slash) + "/.ondrel-XXXXXX";
    // The + 3 is for "/s" and the zero byte.
    if (path.size() + 1 > sizeof(sockaddr_un{}.sun_path) ||
        folder.size() + 3 > sizeof(sockaddr_un{}.sun_path)) {
        return Problem("listen on", path, ENAMETOOLONG);
    }
    if (mkdtemp(folder.data()) == nullptr) {
        return Problem("make a folder like", folder, errno);
    }
    const std::string made = folder + "/s";
    int error = 0;
    const int listening = ListeningAt(made, error);
    // The rename replaces a socket file already at the path in one step.
    if (listening >= 0 && rename(made.c_str(), path.c_str()) != 0) {
        error = errno;
        close(listening);
        unlink(made.c_str());
        rmdir(folder.c_str());
        return Problem("move the socket to", path, error);
    }
    // After a successful rename this finds nothing; it removes the file when bind worked but a
    // later step failed.
    unlink(made.c_str());
    rmdir(folder.c_str());
    if (listening < 0) {
        return Problem("listen on", path, error);
    }
    KeepSpare(listening);
    return {listening, ""};
}

AcceptedConnection AcceptConnection(int listening) {
    for (;;) {
        const int connection = accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection >= 0 && TakesAKeptDescriptor(connection)) {
            close(connection);
            return {AcceptOutcome::Refused, -1, EMFILE};
        }
        if (connection >= 0) {
            KeepSpare(listening);
            return {AcceptOutcome::Accepted, connection, 0};
        }
        const int error = errno;
        // These end one attempt, not the listening, so the next connection is tried.
        if (error == EINTR || error == ECONNABORTED || error == EPROTO) {
            continue;
        }
        if (error == EAGAIN || error == EWOULDBLOCK) {
            return {AcceptOutcome::NoneWaiting, -1, 0};
        }
        if (!IsShortage(error) || spare < 0) {
            return {AcceptOutcome::CannotTake, -1, error};
        }
        // Closing the spare frees a descriptor for the waiting connection, which is taken only to
        // be closed. Left queued, it would keep the listening socket readable.
        close(spare);
        spare = -1;
        const int refused = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (refused >= 0) {
            close(refused);
        }
        KeepSpare(listening);
        return {refused >= 0 ? AcceptOutcome::Refused : AcceptOutcome::CannotTake, -1, error};
    }
}

void ForgetSpareDescriptor() {
    if (spare >= 0) {
        close(spare);
        spare = -1;
    }
}
