// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start at Login: the desktop session starts Ondrel at each login, through an entry in its
// autostart folder.

#include "platform/types.h"

/// The command line the autostart entry starts (its Exec line), the one place it is written.
inline constexpr const char* kStartAtLoginCommandLine = "ondrel --window";

/// Start at Login (IDM_START_AT_LOGIN): removes the autostart entry when there is one, else
/// writes it with kStartAtLoginCommandLine; then the check mark shows whether the entry exists.
/// A failure is told in a box ("Start at Login") with what failed and why, and the entry stays
/// as it was.
void ToggleStartAtLogin(HWND mainWindow);
