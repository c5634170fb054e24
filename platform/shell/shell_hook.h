// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The way in for tests to the shell's starts. The program installs no hook: nothing is
// recorded.

#include <cstdint>

struct ShellHook {
    /// Called as ShellExecute starts, with its request as it was made.
    void (*launchRequested)(const char* file, const char* parameters, const char* directory,
                            int showState);
    /// Called as ShellExecute returns, with its result.
    void (*launchFinished)(std::uintptr_t result);
    /// Asked as each start begins: false starts it without a launch record (for measuring
    /// what the records cost).
    bool (*recordsLaunches)();
};

/// The installed hook; null in the program.
inline const ShellHook* InstalledShellHook = nullptr;
