// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the window of a started program is to appear.

#include <cstdint>

/// The show state for a run mode (0 Normal, 1 Minimized, 2 Maximized) and a Background switch
/// (1 on): SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, or with Background
/// SW_SHOWNOACTIVATE, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED. Any other run mode (a hand-edited
/// profile, or -1 for no choice) counts as Normal.
int ChooseShowState(std::int16_t runMode, std::int16_t background);
