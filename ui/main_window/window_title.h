// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's title, which says when watching is paused.

#include "platform/types.h"

/// The title for the present state: "Ondrel - Paused" while watching is paused, else "Ondrel".
const char* MainWindowTitle();

/// Gives the main window the title of the present state (MainWindowTitle).
void ShowMainWindowTitle(HWND mainWindow);
