// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of the main window's menu and accelerators, and a double click on a row.

#include "platform/types.h"

/// WM_COMMAND of the main window: a double click on a row (notification LBN_DBLCLK) edits that
/// row's entry; then command is dispatched by its id, and an unknown id does nothing.
void RunMainCommand(HWND window, WPARAM command, LPARAM lParam);
