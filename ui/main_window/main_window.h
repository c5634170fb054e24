// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one top-level window: its class, its creation with the start-up sequence, and
// its window procedure, which routes every event of the running program.

#include "platform/types.h"

/// The timer of the main window that hides it ten seconds after it was minimized.
inline constexpr UINT kHideIconTimerId = 103;
/// How long the minimized window waits before it hides, when Hide Icon is on.
inline constexpr DWORD kHideIconDelayMilliseconds = 10000;

/// Registers the window class "Ondrel". Nonzero on success.
UINT InitMainClass(HINSTANCE instance);

/// Creates and shows MainWindow, then reads the version text, the preferences, starts the scan
/// timer and loads the watch list, in that order. 1 on success, 0 when no window was made.
int CreateMainWindow(HINSTANCE instance, int showState);

/// The window procedure of class "Ondrel": 0 for every message it handles itself, what
/// DefWindowProc gives for all others.
LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
