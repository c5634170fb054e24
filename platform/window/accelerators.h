// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Accelerator tables: keys that choose a command, turned into WM_COMMAND before the key
// reaches the focused control.

#include "platform/types.h"
#include "platform/window/messages.h"

/// The accelerator table of that name from the resource script, or null.
HACCEL LoadAccelerators(HINSTANCE instance, const char* name);
/// Turns a key message matching the table into WM_COMMAND (notification 1) for the window,
/// sent at once: a virtual key with exactly its modifiers matches WM_KEYDOWN, a character
/// matches WM_CHAR but not with Alt held. Nonzero when it did.
int TranslateAccelerator(HWND window, HACCEL table, const MSG* message);
