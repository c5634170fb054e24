// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's entry point.

#include "platform/types.h"

/// Sets up the window class (first copy only), creates the main window with the start-up
/// sequence and runs the message loop until the window is closed. Gives the exit code: 0 when
/// the window could not be made, else the code of the quit message (0). The command line is not
/// looked at.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showState);
