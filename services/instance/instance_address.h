// SPDX-License-Identifier: GPL-3.0-or-later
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
/// existing directory of this user that no one else may write in (no write bit for its group
/// or others), and within the length a socket path may have. The socket is
/// ondrel-<digest>.socket and the lock ondrel-<digest>.lock, the digest being the 64-bit FNV-1a
/// hash of the path's bytes in 16 hexadecimal digits.
InstanceAddress AddressForProfile(const std::string& profilePath);

/// A relative XDG_RUNTIME_DIR, which would name a folder in whatever directory a process runs
/// in, is taken out of the environment with a line on standard error, so that neither the
/// toolkit nor a program this copy starts makes or uses that folder. To be called first, before
/// anything reads the environment.
void IgnoreRelativeRuntimeDirectory();
