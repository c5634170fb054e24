// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/profile/profile_location.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/files/home_directory.h"
#include "platform/text/ascii_case.h"

namespace {

bool NamesVariable(const char* entry, std::string_view name) {
    return std::strncmp(entry, name.data(), name.size()) == 0 && entry[name.size()] == '=';
}

}  // namespace

// setenv, putenv and unsetenv put a new entry in place (or move the entries) rather than change
// an entry's text, so the same pointer at the same place still names the same variable.
const char* EnvironmentValue(std::string_view name, RememberedVariable& remembered) {
    char** block = environ;
    if (block != nullptr && block == remembered.block && remembered.entry != nullptr &&
        block[remembered.index] == remembered.entry && NamesVariable(remembered.entry, name)) {
        return remembered.entry + name.size() + 1;
    }
    remembered = RememberedVariable{};
    for (std::size_t index = 0; block != nullptr && block[index] != nullptr; ++index) {
        if (NamesVariable(block[index], name)) {
            remembered = RememberedVariable{block, index, block[index]};
            return block[index] + name.size() + 1;
        }
    }
    return "";
}

std::string ConfigurationDirectory() {
    return XdgBaseDirectory("XDG_CONFIG_HOME", "/.config");
}

bool IsBareFileName(const std::string& file) {
    return file.find('/') == std::string::npos;
}

std::string ProfilePath(const std::string& file) {
    if (!IsBareFileName(file)) {
        return file;
    }
    std::string directory = ConfigurationDirectory();
    if (!directory.ends_with('/')) {
        directory += '/';
    }
    return directory + LowerAsciiText(file);
}
