// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a profile file named by the program lives.

#include <cstddef>
#include <string>
#include <string_view>

/// The configuration directory, which stands in for the Windows directory: $XDG_CONFIG_HOME when
/// it holds an absolute path, else $HOME/.config (HOME from the user database when unset).
std::string ConfigurationDirectory();

/// The path of a profile file: a name without a directory is the lower-case name in the
/// configuration directory ("ONDREL.INI" and "ondrel.ini" are one file); any other name is
/// taken as it stands.
std::string ProfilePath(const std::string& file);

/// True when the name has no directory, so that its directory is ours to create.
bool IsBareFileName(const std::string& file);

/// Where a variable was found in the environment the last time.
struct RememberedVariable {
    char** block = nullptr;
    std::size_t index = 0;
    const char* entry = nullptr;
};

/// The variable's value as getenv gives it, "" when unset. While the environment holds the
/// same entry at the same place, no search is made (every profile call asks).
const char* EnvironmentValue(std::string_view name, RememberedVariable& remembered);
