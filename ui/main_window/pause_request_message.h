// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message by which a later start's "pause" or "resume" reaches the main window (wParam: 1
// to pause, 0 to resume).

#include "platform/window/user.h"

inline constexpr UINT kPauseRequestMessage = WM_USER + 0x118;
