// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Messages: the ids of those the program handles, the record the loop hands out, and the
// procedures of windows and dialogs that receive them. Values are the well-known ones.

#include "platform/types.h"
#include "platform/window/geometry.h"

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using DLGPROC = BOOL (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
/// To the parent of a list box with LBS_WANTKEYBOARDINPUT, for a key the list did not use:
/// wParam the virtual key, lParam the list's handle number (low word) and caret row (high). An
/// answer of -1 or -2 leaves the key at that; 0 or more selects that row.
constexpr UINT WM_VKEYTOITEM = 0x002E;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_USER = 0x0400;  // the first message number free for a program's own use

// WM_SIZE wParam
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
