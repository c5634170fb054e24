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

/// Reads the three preferences, checks the version mark against VersionText and sets the
/// check marks of the two switches in the main window's menu. Called once at start-up.
void LoadPreferences(HWND mainWindow);
/// Writes "AssociationWarning" and "HideIcon" from the current switches.
void SavePreferences();
/// Command 113: flips the association warning and its check mark, then saves both switches.
void ToggleAssociationWarning(HWND mainWindow);
/// Command 114: flips the hide-icon switch and its check mark, then saves both switches.
void ToggleHideIcon(HWND mainWindow);
/// Command 106: the "SETTINGS" dialog, whose OK writes "Time" and restarts the scan timer.
int RunSettingsDialog(HWND mainWindow);
