// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The way in for tests to the look-ups of files, so that a test can change a file at the very
// moment the program reads it. The program installs no hook.

struct FileReadHook {
    /// Called by the directory search just before it looks the path up.
    void (*beforeLookUp)(const char* path);
};

/// The installed hook; null in the program.
inline const FileReadHook* InstalledFileReadHook = nullptr;
