// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message by which a later start's "show" (to a copy without a window), "window", "add",
// "list", "remove" and "quit" reach the main window (lParam: the OutsideRequest to answer).

#include "platform/window/user.h"

inline constexpr UINT kOutsideRequestMessage = WM_USER + 0x119;
