// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ending the program from outside. A hidden main window cannot be closed by the user, so
// SIGTERM and SIGINT close it the way its close button does.

#include "platform/types.h"

/// From now on SIGTERM and SIGINT post WM_CLOSE to the window, handed out by the message loop
/// like any other message (never inside the signal handler). While a modal box or dialog is open
/// over the window (the window is disabled), closing it would release what the box works on:
/// then the pending profile writes are written out and the process exits with code 0 at once.
/// A later call names another window.
void CloseWindowOnTermination(HWND window);
