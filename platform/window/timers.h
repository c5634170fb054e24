// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window timers: each running timer's tick arrives as WM_TIMER, when nothing else waits.

#include "platform/types.h"

/// Gives the id, or 0 when no timer can be made (no live window, or a callback: only
/// WM_TIMER ticks are provided). Setting a running id again restarts it with the new period;
/// periods below 55 ms run at 55 ms, and periods may use all 32 bits. Ticks never pile up.
UINT SetTimer(HWND window, UINT id, DWORD milliseconds, void* callback);
BOOL KillTimer(HWND window, UINT id);
