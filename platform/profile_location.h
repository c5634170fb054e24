#pragma once
// Where a profile file named by the program lives.

#include <string>

/// The configuration directory, which stands in for the Windows directory: $XDG_CONFIG_HOME when
/// it holds an absolute path, else $HOME/.config (HOME from the user database when unset).
std::string ConfigurationDirectory();

/// The path of a profile file: a name without a directory is the lower-case name in the
/// configuration directory ("ONDREL.INI" and "ondrel.ini" are one file); any other name is
/// taken as it stands.
std::string ProfilePath(const std::string& file);

/// True when the name has no directory, so that its directory is ours to create.
bool IsBareFileName(const std::string& file);
