#pragma once
// Where the copy that runs on a profile file listens for later starts: a socket in the user's
// runtime directory, named after the profile's path, beside the lock that says which copy
// holds it.

#include <string>

struct InstanceAddress {
    std::string socketPath;  // empty when there is none; then problem says why
    std::string lockPath;
    std::string problem;  // one line
};

/// The address for the profile file at that path: in $XDG_RUNTIME_DIR, which must be an
/// existing directory of this user, and within the length a socket path may have. The socket is
/// ondrel-<digest>.socket and the lock ondrel-<digest>.lock, the digest being the 64-bit FNV-1a
/// hash of the path's bytes in 16 hexadecimal digits.
InstanceAddress AddressForProfile(const std::string& profilePath);
