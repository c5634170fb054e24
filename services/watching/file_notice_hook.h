// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The way in for tests to the monitors of directories: no settle time ends by the clock (the
// test ends them, services/watching/file_notices.h, on a clock of its own), and a directory can
// be made to count as one past the kernel's watch limit. The program installs no hook.

struct FileNoticeHook {
    /// True when a watch for the directory is to be refused as past the watch limit.
    bool (*refusesWatch)(const char* directory);
    /// The clock that settle times are counted on, in microseconds.
    long long (*now)();
};

/// The installed hook; null in the program.
inline const FileNoticeHook* InstalledFileNoticeHook = nullptr;
