// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The way in for tests to help. The program installs no hook: nothing is recorded.

#include <string>

#include "platform/types.h"

struct HelpHook {
    /// Called as WinHelp starts, with its request (key: HELP_PARTIALKEY's text, else empty).
    void (*helpRequested)(HWND window, const std::string& file, UINT command,
                          const std::string& key);
};

/// The installed hook; null in the program.
inline const HelpHook* InstalledHelpHook = nullptr;
