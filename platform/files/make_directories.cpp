// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/make_directories.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

bool Failed(const std::string& path, std::string* failedAt) {
    if (failedAt != nullptr) {
        *failedAt = path;
    }
    return false;
}

}  // namespace

bool MakeDirectories(const std::string& path, std::string* failedAt) {
    // The search starts past a leading slash: /a/b makes /a, then, at npos, the whole path.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return Failed(prefix, failedAt);
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // mkdir gives EEXIST for a plain file too, so stat must tell whether a directory stands there.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return Failed(path, failedAt);
    }
    if (!S_ISDIR(status.st_mode)) {
        errno = ENOTDIR;
        return Failed(path, failedAt);
    }
    return true;
}
