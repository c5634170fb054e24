// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/home_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

// Finds per-user base folders from the environment, read afresh on each call, with the password
// database as fallback.
std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    // Looks up the real user ID, not the effective one.
    const passwd* user = getpwuid(getuid());
    return (user != nullptr && user->pw_dir != nullptr) ? user->pw_dir : "";
}

std::string XdgBaseDirectory(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    // Plain joining: home "/home/u" gives "/home/u/.config", but an unknown home leaves
    // "/.config", under the root.
    return HomeDirectory() + underHome;
}
