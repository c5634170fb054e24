// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system class "Listbox", for the window layer.

#include "platform/types.h"

/// A list box child of parent at the given place in its client area: single selection, a
/// fixed-pitch font (the desktop's, else fontconfig's "monospace": checked by measuring), a
/// vertical scroll bar; title (may be null), which it never shows, is the name screen readers
/// give it. Null without a live parent. A wide row scrolls sideways whatever WS_HSCROLL says,
/// and every row is as wide as the widest.
HWND CreateListBox(HWND parent, const char* title, DWORD style, int x, int y, int width,
                   int height, int controlId);

/// Gives the list box's view the rows and the selection that wait for the loop, so that Qt's
/// rows and selection are the list box's; for a part of the layer that reads them from an event
/// before the list box sees it. Nothing for a window that is no live list box.
void HandOverListBoxRows(HWND listBox);
