#pragma once
// The preferences: the scan interval and the two switches, kept in section "ONDREL" of the
// profile file with the version mark.

#include "platform/types.h"

/// Seconds between two scans (key "Time", default 60); 0 until LoadPreferences.
extern UINT ScanIntervalSeconds;
/// Warn when no application is associated with a command line (key "AssociationWarning");
/// any value other than 0 counts as on.
extern UINT AssociationWarningOn;
/// Hide the window ten seconds after it is minimized (key "HideIcon").
extern UINT HideIconOn;

/// Reads the three preferences and checks the version mark against VersionText (a mismatch is
/// reported in a box owned by the main window). Called once at start-up; the start-up then
/// shows the two switches as check marks (ShowPreferenceCheckMarks).
void LoadPreferences(HWND mainWindow);
/// Writes "AssociationWarning" and "HideIcon" from the current switches.
void SavePreferences();
