#pragma once
// The system class "Listbox", for the window layer.

#include "platform/types.h"

/// A list box child of parent at the given place in its client area: single selection, a
/// fixed-pitch font, a vertical scroll bar. Null without a live parent.
HWND CreateListBox(HWND parent, DWORD style, int x, int y, int width, int height, int controlId);
