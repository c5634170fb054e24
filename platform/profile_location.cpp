/*
 * Turns a profile name into a path, reading the environment afresh on each call that needs the
 * configuration directory.
 */
#include "platform/profile_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, so the user database decides.
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return (user != nullptr && user->pw_dir != nullptr) ? user->pw_dir : "";
}

std::string LowerCase(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return name;
}

}  // namespace

std::string ConfigurationDirectory() {
    // A relative value is to be ignored: it would move with the working directory.
    const char* configuration = std::getenv("XDG_CONFIG_HOME");
    // An empty value fails this test too and falls back to the home directory.
    if (configuration != nullptr && configuration[0] == '/') {
        return configuration;
    }
    return HomeDirectory() + "/.config";
}

bool IsBareFileName(const std::string& file) {
    return file.find('/') == std::string::npos;
}

std::string ProfilePath(const std::string& file) {
    if (!IsBareFileName(file)) {
        return file;
    }
    std::string directory = ConfigurationDirectory();
    // Both "/cfg" and "/cfg/" thus give "/cfg/ondrel.ini" for "ONDREL.INI"; only the file name is
    // lower-cased, never the directory.
    if (!directory.ends_with('/')) {
        directory += '/';
    }
    return directory + LowerCase(file);
}
