// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/instance/instance_address.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// FNV-1a: the same name for the same path in every build, short enough for any runtime
// directory of a sane length.
std::string PathDigest(const std::string& path) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : path) {
        // The product is meant to wrap at 64 bits. The byte is unsigned, so one above 127 changes
        // only the low eight bits before the multiplication.
        hash = (hash ^ byte) * 1099511628211ull;
    }
    // 16 digits and the closing null; the format pads with zeros, so each digest has the same
    // length.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

// The empty socketPath is the mark of failure: HandToRunningCopy tests it and passes the problem
// on.
InstanceAddress Problem(const std::string& problem) {
    return {"", "", problem};
}

}  // namespace

InstanceAddress AddressForProfile(const std::string& profilePath) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An empty value is caught here too, its first character being the null.
    if (runtime == nullptr || runtime[0] != '/') {
        return Problem(
            "XDG_RUNTIME_DIR is not set to an absolute path, so later starts "
            "cannot reach this copy");
    }
    const std::string directory = runtime;
    struct stat status {};
    // stat follows symbolic links, so the owner and mode checked below are those of the directory
    // a link leads to.
    if (stat(directory.c_str(), &status) != 0) {
        return Problem("runtime directory " + directory + ": " + std::strerror(errno) +
                       ", so later starts cannot reach this copy");
    }
    if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid()) {
        return Problem("runtime directory " + directory +
                       ": not a directory of this user, so later starts cannot reach this copy");
    }
    // Whoever may write in it could hold the lock or put a socket of their own in its place.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        char mode[8];
        // The mask drops the file type bits: 040770 is shown as 0770.
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        return Problem("runtime directory " + directory + ": others may write in it (mode " + mode +
                       "), so later starts cannot reach this copy");
    }
    const std::string base = directory + "/ondrel-" + PathDigest(profilePath);
    const std::string socketPath = base + ".socket";
    // A path as long as sun_path is refused as well, since the closing null needs the last byte.
    // Connect in the instance client copies size() + 1 bytes without a check of its own and relies
    // on this limit.
    if (socketPath.size() >= sizeof(sockaddr_un{}.sun_path)) {
        return Problem("socket path " + socketPath +
                       ": longer than a socket path may be, so "
                       "later starts cannot reach this copy");
    }
    return {socketPath, base + ".lock", ""};
}

void IgnoreRelativeRuntimeDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An empty value is left in place; AddressForProfile refuses it on its own.
    if (runtime == nullptr || runtime[0] == '\0' || runtime[0] == '/') {
        return;
    }
    // Printed before the variable is removed, because runtime points into the environment itself.
    std::fprintf(stderr, "ondrel: XDG_RUNTIME_DIR=%s is not an absolute path; it is ignored\n",
                 runtime);
    unsetenv("XDG_RUNTIME_DIR");
}
