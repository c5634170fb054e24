// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preference switches of the main window's menu: each command flips one and saves it.

#include "platform/types.h"

/// Association Warning (IDM_ASSOCIATION_WARNING): flips the association warning and its check mark,
/// then saves both switches.
void ToggleAssociationWarning(HWND mainWindow);
/// Hide Icon (IDM_HIDE_ICON): flips the hide-icon switch and its check mark, then saves both
/// switches.
void ToggleHideIcon(HWND mainWindow);
/// Instant Reaction (IDM_INSTANT_REACTION): flips Instant Reaction and its check mark and saves
/// "Instant" alone; on, the directories of the watched paths are monitored at once, off, every
/// monitor goes.
void ToggleInstantReaction(HWND mainWindow);
/// Pause Watching (IDM_PAUSE_WATCHING): pauses watching, or resumes it, as SetWatchingPaused
/// does.
void TogglePauseWatching(HWND mainWindow);
