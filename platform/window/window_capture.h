#pragma once
// The mouse capture as the rest of the window layer sees it.

#include "platform/types.h"

/// Releases the capture when the window holds it (it is being destroyed).
void ForgetCapture(HWND window);
/// The window that holds the capture, or null.
HWND CaptureWindow();
/// True while the wait cursor shows over the program.
bool WaitCursorShown();
