// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pausing and resuming the watching, from the menu or from a later start (`ondrel --pause`,
// `ondrel --resume`).

#include "platform/types.h"

/// Pauses watching (paused true) or resumes it; nothing when it already stands so. Either way
/// the check mark of Pause Watching, the key "Paused" and the window's title follow. While
/// paused, the scan timer's passes and the checks on notices do nothing (Test Entry still
/// launches). Resuming takes every entry's stamp afresh without a launch (TakeStampsOnResume)
/// and redraws the rows.
void SetWatchingPaused(HWND mainWindow, bool paused);
