#pragma once
// The window system: window classes and windows, messages and the message loop, timers,
// the list box, menus and accelerators, message boxes, cursors and capture, string and icon
// resources, dialogs and their controls, and help. One thread; every call is made from it.
// Values of constants are the well-known ones.

#include <cstdint>

#include "platform/types.h"

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using DLGPROC = BOOL (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Messages ----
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
constexpr UINT WM_VKEYTOITEM = 0x002E;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_USER = 0x0400;  // the first message number free for a program's own use

// WM_SIZE wParam
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// ---- Window styles ----
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD DS_MODALFRAME = 0x0080;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Class styles
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

// ---- Window classes and windows ----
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
/// A top-level window of a registered class (with the class menu), or a child of the system
/// class "Listbox" (then menu is the control id). Null when the class is unknown.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND window);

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

/// Gives whether the window was visible before.
BOOL ShowWindow(HWND window, int showState);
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

struct POINT {
    LONG x;
    LONG y;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

/// Null rectangle: the whole client area.
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);

// ---- Messages and the loop ----
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// Calls the window's procedure at once and gives its result.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// Queues the message; it is dispatched by the loop in arrival order.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
/// Waits for the next message: posted and input messages in arrival order, then WM_PAINT,
/// then WM_TIMER. FALSE for WM_QUIT. Writes out pending profile changes before it waits.
/// Every message of the program is given: window and filter are not looked at.
BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax);
/// For a WM_KEYDOWN that types a character, queues its WM_CHAR next. TRUE when it did.
BOOL TranslateMessage(const MSG* message);
/// Calls the procedure of the message's window (a key message reaches the focused control);
/// 0 for a message without a window.
LRESULT DispatchMessage(const MSG* message);

// ---- Timers ----
/// Gives the id, or 0 when no timer can be made (no live window, or a callback: only
/// WM_TIMER ticks are provided). Setting a running id again restarts it with the new period;
/// periods below 55 ms run at 55 ms. Ticks never pile up.
UINT SetTimer(HWND window, UINT id, DWORD milliseconds, void* callback);
BOOL KillTimer(HWND window, UINT id);

// ---- Controls: notifications packed as WM_COMMAND (wParam id, lParam LOWORD control handle
// number, HIWORD notification code) ----
constexpr WORD LBN_SELCHANGE = 1;  // only when asked for (list_box_options.h)
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD BN_CLICKED = 0;
constexpr WORD CBN_SELCHANGE = 1;

// List box
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr UINT LB_ADDSTRING = 0x0401;
constexpr UINT LB_INSERTSTRING = 0x0402;
constexpr UINT LB_DELETESTRING = 0x0403;
constexpr UINT LB_RESETCONTENT = 0x0405;
constexpr UINT LB_SETCURSEL = 0x0407;
constexpr UINT LB_GETCURSEL = 0x0409;
constexpr UINT LB_GETTEXT = 0x040A;
constexpr UINT LB_GETTEXTLEN = 0x040B;
constexpr UINT LB_GETCOUNT = 0x040C;
constexpr LRESULT LB_ERR = -1;

// Combo box
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
constexpr UINT CB_ADDSTRING = 0x0403;
constexpr UINT CB_GETCURSEL = 0x0407;
constexpr UINT CB_SETCURSEL = 0x040E;
constexpr LRESULT CB_ERR = -1;

// Buttons, edits, statics
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_UPPERCASE = 0x0008;  // no effect here: Linux paths are case-sensitive
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_OEMCONVERT = 0x0400;  // no effect here
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_ICON = 0x0003;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;

// Keys
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_F1 = 0x70;
constexpr WPARAM VK_F10 = 0x79;

// ---- Menus and accelerators ----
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
/// The accelerator table of that name from the resource script, or null.
HACCEL LoadAccelerators(HINSTANCE instance, const char* name);
/// Turns a key message matching the table into WM_COMMAND (notification 1) for the window,
/// sent at once: a virtual key with exactly its modifiers matches WM_KEYDOWN, a character
/// matches WM_CHAR. Nonzero when it did.
int TranslateAccelerator(HWND window, HACCEL table, const MSG* message);

// ---- Message boxes ----
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONSTOP = 0x0010;
constexpr UINT MB_ICONHAND = MB_ICONSTOP;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

/// Modal over the owner (which is disabled meanwhile); other windows' messages, timer ticks
/// among them, go on being dispatched inside the call. Gives IDOK, IDCANCEL, IDYES or IDNO.
int MessageBox(HWND owner, const char* text, const char* caption, UINT flags);
void MessageBeep(UINT type);

// ---- Cursors and capture ----
extern const char* const IDC_ARROW;
extern const char* const IDC_WAIT;
/// A null instance loads a system cursor (IDC_ARROW, IDC_WAIT).
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
/// Gives the previous cursor. The wait cursor shows over the whole program.
HCURSOR SetCursor(HCURSOR cursor);
HWND SetCapture(HWND window);
void ReleaseCapture();

// ---- Resources (found in the resource script registered by the program) ----
/// Copies string resource id into the buffer (cut to size - 1 bytes); gives its length.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int size);
/// The icon of that name from the resource script; null instance: a system icon.
HICON LoadIcon(HINSTANCE instance, const char* name);
/// 3.10: major version 3 in the low byte, minor 10 in the high byte of the low word.
DWORD GetVersion();

// ---- Dialogs and their controls ----
/// Runs the dialog template of that name modally over the owner; gives what EndDialog gave,
/// or -1 when the template cannot be found or built.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure);
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                   LPARAM param);
BOOL EndDialog(HWND dialog, int result);
HWND GetDlgItem(HWND dialog, int id);
/// Copies the control's text, cut to size - 1 bytes (never inside a UTF-8 character).
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
/// The text as a number; unsigned: text that is not an unsigned 16-bit number gives 0.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Help ----
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
constexpr UINT HELP_PARTIALKEY = 0x0105;
/// Shows the help file (found beside the program or in its data directory). With
/// HELP_PARTIALKEY, data is the address of the key text.
BOOL WinHelp(HWND window, const char* helpFile, UINT command, std::uintptr_t data);
