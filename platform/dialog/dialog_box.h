#pragma once
// DialogBox and EndDialog: a dialog template run modally over its owner, through the program's
// own message loop, until its procedure ends it.

#include "platform/types.h"
#include "platform/window/messages.h"

/// Runs the dialog template of that name modally over the owner; gives what EndDialog gave,
/// or -1 when the template cannot be found or built.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure);
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                   LPARAM param);
BOOL EndDialog(HWND dialog, int result);
HWND GetDlgItem(HWND dialog, int id);
