// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// DialogBox and EndDialog: a dialog template run modally over its owner, through the program's
// own message loop, until its procedure ends it.

#include "platform/types.h"
#include "platform/window/messages.h"

/// Runs the dialog template of that name modally over the owner; gives what EndDialog gave,
/// or -1 when the template cannot be found or built. While it runs the owner's top-level window
/// is disabled and every other window's messages and timer ticks are handled inside the call
/// (the help viewer stays usable). A WM_QUIT ends the dialog with 0 and is left for the
/// program's loop.
///
/// WM_INITDIALOG carries param in lParam and the first tab stop's handle in wParam; the focus is
/// on that tab stop before it is sent, and an answer TRUE puts it there again, FALSE keeps what
/// the procedure chose. Enter presses the push button that has the focus, else the
/// BS_DEFPUSHBUTTON button, else sends IDOK; Escape sends IDCANCEL. A button that is there but
/// disabled is not pressed (a beep instead). The frame's close button (WS_SYSMENU) is WM_CLOSE,
/// which becomes IDCANCEL when the procedure does not take it. WM_PAINT comes when the dialog
/// comes into view (shown, or restored from minimized) and after InvalidateRect, never because
/// something was drawn on it; its widgets paint themselves whatever the procedure answers.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure);
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                   LPARAM param);
/// Sets the result; the dialog's loop ends after the message in hand. The owner is enabled
/// again, then the dialog is destroyed (its procedure gets WM_DESTROY). FALSE for a window that
/// is no live dialog.
BOOL EndDialog(HWND dialog, int result);
HWND GetDlgItem(HWND dialog, int id);
