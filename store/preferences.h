#pragma once
// The preferences: the scan interval and the switches, kept in section "ONDREL" of the
// profile file with the version mark.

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

/// Reads the preferences and checks the version mark against VersionText (a mismatch is
/// reported in a box owned by the main window). Called once at start-up; the start-up then
/// shows the switches as check marks (ShowPreferenceCheckMarks).
void LoadPreferences(HWND mainWindow);
/// Writes "AssociationWarning" and "HideIcon" from the current switches.
void SavePreferences();
/// Writes "Instant" alone from its switch.
void SaveInstantPreference();
