// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system class "Button" as a push button outside dialogs, for the window layer.

#include "platform/types.h"

/// A push button child of parent at the given place in its client area, showing title ("&"
/// before its mnemonic). A click sends WM_COMMAND with its id and BN_CLICKED to the parent,
/// from the loop; a disabled button (EnableWindow) takes no click. Null without a live parent.
HWND CreatePushButton(HWND parent, const char* title, DWORD style, int x, int y, int width,
                      int height, int controlId);
