// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's home directory, under which the configuration and state folders lie when the
// XDG variables do not name them.

#include <string>

/// $HOME when it is set and not empty, else the home directory of the user's account; "" when
/// neither is known.
std::string HomeDirectory();

/// The base directory an XDG variable names ("XDG_CONFIG_HOME"), or the home directory and
/// underHome ("/.config") when the variable is unset or not an absolute path: a relative value
/// would move with the working directory, so it is ignored.
std::string XdgBaseDirectory(const char* variable, const char* underHome);
