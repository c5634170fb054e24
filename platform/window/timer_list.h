#pragma once
// The window timers as the message loop sees them: deadlines that turn into waiting ticks.

#include "platform/types.h"

/// Marks the tick of every timer whose deadline has passed as waiting (one per timer, however
/// many deadlines passed) and arms the wake-up for the next deadline.
void CollectDueTimers();
/// Takes the waiting tick that came due first; false when no tick waits.
bool TakeWaitingTick(HWND* window, UINT* id);
/// Makes the timer's tick wait now, as if its deadline had passed; false for no such timer.
bool MarkTimerDue(HWND window, UINT id);
/// The timer's period in milliseconds (after the 55 ms floor), or 0 for no such timer.
DWORD TimerPeriod(HWND window, UINT id);
/// Removes every timer of the window (it is being destroyed).
void ForgetWindowTimers(HWND window);
