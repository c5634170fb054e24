// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's menu bar as the program changes it: its items' texts and check marks. Values of
// the flags are the well-known ones. ModifyMenu alone changes a check mark: a click does not
// toggle it. Choosing an item posts WM_COMMAND (the command, 0).

#include "platform/types.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

HMENU GetMenu(HWND window);
/// Changes the item with command id position (MF_BYCOMMAND) to a string item with the given
/// text and check mark.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT newId, const char* text);
