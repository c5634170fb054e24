// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows: making and destroying them, showing and placing them, focus and input, and their
// painting. Values of constants are the well-known ones.

#include "platform/types.h"
#include "platform/window/geometry.h"

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

/// A top-level window of a registered class (with the class menu), or a child of the system
/// class "Listbox" or "Button" (a push button; then menu is the control id). Null when the class is
/// unknown. A top-level window's close button posts WM_CLOSE, and a disabled window ignores it;
/// minimizing gives WM_SIZE with SIZE_MINIMIZED and lParam 0, restoring SIZE_RESTORED with the
/// client size. The last window going ends nothing; WM_QUIT does.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND window);
/// Sets the title of a top-level window (its caption). FALSE for a window that is gone.
BOOL SetWindowText(HWND window, const char* text);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

/// Gives whether the window was visible before. SW_HIDE hides a minimized window, which stays
/// iconic.
BOOL ShowWindow(HWND window, int showState);
/// Raises the top-level window and activates it; FALSE for a child or no window. On Wayland a
/// visible window is first mapped anew, which brings it back in front also from a minimize
/// (its size, state and contents stay; the compositor places it), unless a modal window of the
/// program is open.
BOOL BringWindowToTop(HWND window);
void UpdateWindow(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
/// Gives the window that had the focus.
HWND SetFocus(HWND window);
BOOL IsIconic(HWND window);
BOOL IsWindowVisible(HWND window);
/// Gives whether the window was disabled before. A disabled window takes no input; the
/// windows it owns (its message boxes and dialogs) stay enabled.
BOOL EnableWindow(HWND window, BOOL enable);
/// The window's own state (a control's, whatever its parent's).
BOOL IsWindowEnabled(HWND window);

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

/// Null rectangle: the whole client area.
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
