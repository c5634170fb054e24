// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A write-out that failed, held for the program to tell its user when it is free to (from its
// own message loop, never from inside a write-out). Standard error, where every failure is said
// as well, is not where a desktop user looks.

#include <string>

struct ProfileSaveFailure {
    std::string path;
    std::string reason;  // "operation(path): reason"
};

/// True, filling failure, when a write-out failed and the failure was not taken yet; it is
/// taken then. A file's failure is held once, and once more only after one of its write-outs
/// succeeded in between; a success before it was taken drops it. Failures at exit are not held.
bool TakeProfileSaveFailure(ProfileSaveFailure& failure);

/// True when a failure waits to be taken.
bool ProfileSaveFailureWaits();
