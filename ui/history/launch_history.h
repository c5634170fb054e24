// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Launch History window, titled "Launch History": the launches of this run, the newest
// first, each row as "08:04:23  <watched path>  exited 3" (the command line when no path was
// named); below them the selected launch's command line, directory, what was started, its
// times and outcome, how its file is watched now (scan/entry_watch_state.h), and its output
// (LaunchOutputText), each line indented, shown at its end (the last row selected). It is
// read-only, follows new launches while it is open, and Escape closes it. Its help topic is
// "history".

#include "platform/window/user.h"

/// Opens the window, or brings it forward when it is open.
void ShowLaunchHistory(HWND owner);

/// Shows the records as they are now (one was added or changed), when the window is open; the
/// selected launch stays selected (the newest is, once it is gone).
void RefreshLaunchHistory();

/// Closes the window when it is open.
void CloseLaunchHistory();

/// The window, or null when it is not open.
HWND LaunchHistoryWindow();

/// True for a message to the window or one of its lists, which the main window's
/// accelerators must not take (Del there removes no watched file).
bool IsLaunchHistoryMessage(const MSG& message);
