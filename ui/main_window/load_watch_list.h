// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building the watch list from the profile file at start-up.

#include "platform/types.h"

/// Makes one entry per path of section "FILES", in its order, and runs the start-up scan.
/// Called once, on an empty list.
void LoadWatchList(HWND mainWindow);
