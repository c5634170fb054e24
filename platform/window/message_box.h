// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message boxes: a text with its buttons over a window, waited for, and the beep. Values of
// the flags are the well-known ones.

#include "platform/types.h"
#include "platform/window/button_ids.h"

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

/// Modal over the owner (which is disabled meanwhile); other windows' messages, timer ticks
/// among them, go on being dispatched inside the call. Gives IDOK, IDCANCEL, IDYES or IDNO.
/// Escape answers Cancel or No where the box has one, else OK; MB_DEFBUTTON2 makes the second
/// button the default. The stop, exclamation and question icons are Qt's critical, warning and
/// question icons; a null caption shows "Error". A task-modal box without an owner disables
/// every window; MB_SYSTEMMODAL is modal over the program only. Headless, the box is written to
/// standard error as one line "ondrel: CAPTION: TEXT" (line breaks become blanks) and gives its
/// default button at once; an installed hook answers first.
int MessageBox(HWND owner, const char* text, const char* caption, UINT flags);
/// The desktop's beep, whatever the type.
void MessageBeep(UINT type);
