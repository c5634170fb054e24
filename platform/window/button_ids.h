// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ids of the standard buttons: what a message box answers, and what a dialog's OK and
// Cancel buttons (Enter and Escape among them) send as WM_COMMAND. Values are the well-known
// ones.

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
