// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog-item functions: texts, numbers, check marks and messages of a dialog's controls,
// each control named by its id.

#include "platform/types.h"

/// Copies the control's text, cut to size - 1 bytes (never inside a UTF-8 character).
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
/// The edit's EN_CHANGE reaches the dialog before this returns.
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
/// The text as a decimal number, blanks around it allowed. Unsigned: digits only, up to 65535
/// ("65536", "-1", "12a", "+5" and "" give 0); signed: an optional "-", -32768 to 32767.
/// Anything else gives 0 and FALSE in translated.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
