// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Telling the user that the profile could not be saved. The write-out says it on standard error
// only; the main window shows this box from its own loop turn, when the loop posts
// kProfileNotSavedMessage.

#include "platform/types.h"
#include "platform/window/user.h"

/// Posted to the main window when a failed write-out waits to be told.
inline constexpr UINT kProfileNotSavedMessage = WM_USER + 0x130;

/// Takes the waiting failure and shows "Ondrel could not save its list to PATH: REASON. The
/// changes are kept and saved as soon as that is possible.", caption "Profile Not Saved", with
/// OK and the exclamation icon, owned by owner. Nothing when no failure waits.
void ShowProfileNotSaved(HWND owner);
