// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window system, as the program includes it: gathers windows, messages and the message
// loop, timers, menus and accelerators, message boxes, cursors and capture, the controls,
// string and icon resources, and help. One thread; every call is made from it. Values of
// constants are the well-known ones. The dialog calls, which stand above the window system,
// come from the dialog layer's own headers (platform/dialog/dialog_box.h, dialog_items.h).
//
// Declared below the gathered headers are the calls whose sources' own headers hold the
// platform's inner workings: window classes, the message loop, the keyboard, resources
// and help.

#include <cstdint>

#include "platform/types.h"
#include "platform/window/accelerators.h"
#include "platform/window/button_ids.h"
#include "platform/window/controls.h"
#include "platform/window/cursors.h"
#include "platform/window/geometry.h"
#include "platform/window/menus.h"
#include "platform/window/message_box.h"
#include "platform/window/messages.h"
#include "platform/window/timers.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_styles.h"
#include "platform/window/windows.h"

// ---- Window classes ----
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
};

/// Nonzero on success.
UINT RegisterClass(const WNDCLASS* windowClass);

// ---- Messages and the loop ----
/// Calls the window's procedure at once and gives its result.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// Queues the message; it is dispatched by the loop in arrival order.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
/// Waits for the next message: posted and input messages in arrival order, then WM_PAINT,
/// then WM_TIMER. FALSE for WM_QUIT. Writes out pending profile changes before it waits.
/// Every message of the program is given: window and filter are not looked at.
BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax);
/// For a WM_KEYDOWN that types a character, queues its WM_CHAR next. TRUE when it did. Ctrl
/// with a letter types the control code (Ctrl+T is 20).
BOOL TranslateMessage(const MSG* message);
/// Calls the procedure of the message's window (a key message reaches the focused control);
/// 0 for a message without a window.
LRESULT DispatchMessage(const MSG* message);

// ---- Resources (found in the resource script registered by the program) ----
/// Copies string resource id into the buffer (cut to size - 1 bytes); gives its length.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int size);
/// The icon of that name from the resource script; null instance: a system icon.
HICON LoadIcon(HINSTANCE instance, const char* name);
/// 3.10: major version 3 in the low byte, minor 10 in the high byte of the low word.
DWORD GetVersion();

// ---- Help ----
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
constexpr UINT HELP_PARTIALKEY = 0x0105;
/// Shows the help file (found beside the program or in its data directory, share/ondrel:
/// ONDREL_DATA_DIR). With HELP_PARTIALKEY, data is the address of the key text: the first topic in
/// file order with a keyword that begins with the key (in any case) is shown; an empty or
/// unmatched key opens the keyword search with the key filled in. HELP_HELPONHELP is a built-in
/// page. A missing file shows a page that says where it was looked for, and gives FALSE. One
/// viewer serves the program; it first opens over the asking window, with its icon, within the
/// screen. Escape and Ctrl+W close it; Alt+Left goes back.
BOOL WinHelp(HWND window, const char* helpFile, UINT command, std::uintptr_t data);
