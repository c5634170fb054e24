#pragma once
// The preference switches in the main window's menu: their check marks and commands, and the
// timer settings command.

#include "platform/types.h"

/// Makes the item of the command a string item with its text, checked when on is not 0.
void ShowSwitchCheckMark(HWND mainWindow, UINT command, const char* itemText, UINT on);
/// Sets the check marks from the switches as loaded. The menu resource has the marks on; from
/// the start-up on they show the stored switches.
void ShowPreferenceCheckMarks(HWND mainWindow);

/// Command 113: flips the association warning and its check mark, then saves both switches.
void ToggleAssociationWarning(HWND mainWindow);
/// Command 114: flips the hide-icon switch and its check mark, then saves both switches.
void ToggleHideIcon(HWND mainWindow);
/// Command 116: flips Instant Reaction and its check mark and saves "Instant" alone; on, the
/// directories of the watched paths are monitored at once, off, every monitor goes.
void ToggleInstantReaction(HWND mainWindow);
/// Command 106: the "SETTINGS" dialog, whose OK writes "Time" and restarts the scan timer.
int RunSettingsDialog(HWND mainWindow);
