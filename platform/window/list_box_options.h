// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a list box does beyond its classic messages, for the program that asks for it: tips
// for its rows (list_tips.h) and reports of the user's selections.

#include "platform/types.h"
#include "platform/window/list_tips.h"

/// From now on the list box with LBS_NOTIFY also tells its parent when the user selects
/// another row (WM_COMMAND with LBN_SELCHANGE); selections by its messages are not told.
void ReportListBoxSelections(HWND listBox);
