// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock beside the running copy's socket: the copy that holds it is the one that answers
// later starts on the profile.

#include <string>

enum class LockOutcome {
    Taken,              // this process holds it now
    HeldByAnotherCopy,  // a live copy holds it
    Failed,             // it cannot be used; problem says why
};

struct InstanceLock {
    LockOutcome outcome = LockOutcome::Failed;
    int file = -1;        // for Taken: the open lock file, which holds the lock until closed
    std::string problem;  // for Failed: one line
};

/// Opens the lock file at the path, made with mode 0600 when missing, without following a
/// symbolic link in its last component or waiting on it, and locks it without waiting. Only a
/// regular file of this user is locked: anything else, such as a file of another user, is
/// Failed with the reason. The lock goes with the file's descriptor, however the process ends.
InstanceLock LockInstance(const std::string& path);
