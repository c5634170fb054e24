// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preference values: the scan interval and the switches, as read at start-up and as the
// user changes them.

#include "platform/types.h"

/// Seconds between two scans (key "Time", default 60); 0 until LoadPreferences.
extern UINT ScanIntervalSeconds;
/// Warn when no application is associated with a command line (key "AssociationWarning");
/// any value other than 0 counts as on.
extern UINT AssociationWarningOn;
/// Hide the window ten seconds after it is minimized (key "HideIcon").
extern UINT HideIconOn;
/// React to the kernel's notices of changed files at once, besides the periodic pass (key
/// "Instant", default 0).
extern UINT InstantReactionOn;
/// Watching paused: no pass and no notice launches anything or changes a stamp (key "Paused",
/// default 0; any value other than 0 counts as on).
extern UINT WatchingPausedOn;
