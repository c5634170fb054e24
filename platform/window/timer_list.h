// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window timers as the message loop sees them: deadlines that turn into waiting ticks.

#include <chrono>
#include <cstdint>

#include "platform/types.h"

struct WindowTimer {
    HWND window;
    UINT id;
    DWORD periodMs;  // at least 55
    std::chrono::steady_clock::time_point deadline;
    bool tickWaiting;
    std::uint64_t waitingOrder;  // which waiting tick came due first
};

/// The running timer of the window with that id, or null.
WindowTimer* FindTimer(HWND window, UINT id);
/// Makes the timer's tick wait now, as if its deadline had passed (one tick, however often).
void MarkTickWaiting(WindowTimer* timer);
/// Marks the tick of every timer whose deadline has passed as waiting (one per timer, however
/// many deadlines passed) and arms the wake-up for the next deadline.
void CollectDueTimers();
/// Takes the waiting tick that came due first; false when no tick waits.
bool TakeWaitingTick(HWND* window, UINT* id);
/// Removes every timer of the window (it is being destroyed).
void ForgetWindowTimers(HWND window);
