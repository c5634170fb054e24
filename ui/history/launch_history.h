#pragma once
// The Launch History window: the launches of this run, the newest first, and below them the
// selected launch's command line, directory and output. It is read-only, follows new
// launches while it is open, and Escape closes it.

#include "platform/window/user.h"

/// Opens the window, or brings it forward when it is open.
void ShowLaunchHistory(HWND owner);

/// Shows the records as they are now (one was added or changed), when the window is open.
void RefreshLaunchHistory();

/// Closes the window when it is open.
void CloseLaunchHistory();

/// The window, or null when it is not open.
HWND LaunchHistoryWindow();

/// True for a message to the window or one of its lists, which the main window's
/// accelerators must not take (Del there removes no watched file).
bool IsLaunchHistoryMessage(const MSG& message);
