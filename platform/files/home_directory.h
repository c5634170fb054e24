#pragma once
// The user's home directory, under which the configuration and state folders lie when the
// XDG variables do not name them.

#include <string>

/// $HOME when it is set and not empty, else the home directory of the user's account; "" when
/// neither is known.
std::string HomeDirectory();
