// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Key presses as messages. A key press on a window whose record has keysThroughQueue does not
// reach its widget at once: it becomes WM_KEYDOWN in the loop (TranslateMessage adds WM_CHAR),
// so that the program's loop can offer it to TranslateAccelerator first. DispatchMessage then
// hands the press to the widget (DeliverKeyToWidget). lParam carries no scan-code bits. Dialog
// controls keep Qt's keyboard handling. F10 on a window with a menu bar opens it, and neither it
// nor the Left and Right that an open menu hands to its menu bar become messages.

#include "platform/types.h"
#include "platform/window/user.h"

/// Installs the application-wide filter that queues key presses; later calls do nothing.
void InstallKeyboardFilter();
/// The FSHIFT, FCONTROL and FALT bits held with a WM_KEYDOWN or WM_CHAR message (none for a
/// message that did not come from the keyboard).
BYTE KeyMessageModifiers(const MSG* message);
/// Hands a WM_KEYDOWN to the window's widget as the press it came from (or as a press of its
/// virtual key when it was posted). True when the widget used the key.
bool DeliverKeyToWidget(HWND window, WPARAM virtualKey, LPARAM lParam);
