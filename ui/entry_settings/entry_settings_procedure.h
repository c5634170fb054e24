// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog procedure of "ODL_FILESETTINGS_DLG": it opens the dialog on the entry and hands
// each control's command to its step.

#include "platform/types.h"

struct WatchEntry;

/// Handles WM_INITDIALOG (lParam is the entry), WM_PAINT and WM_COMMAND; FALSE for every other
/// message. Several controls write into the live entry as soon as they are used.
BOOL EntrySettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
