// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's entry in the desktop's autostart folder, a desktop file there: the
// desktop session starts what it names at each login.

#include <string>

/// $XDG_CONFIG_HOME/autostart/ondrel.desktop, or ~/.config/autostart/ondrel.desktop when the
/// variable is unset or relative.
std::string AutostartEntryPath();

/// True when a file stands at AutostartEntryPath(), whatever it holds.
bool AutostartEntryExists();

/// Writes a desktop entry at AutostartEntryPath() that starts commandLine (its Exec line; the
/// words are taken as given), making the folders it lacks; an entry already there is replaced
/// whole, through a temporary file renamed over it. "" on success, else a line saying what
/// failed and why, and nothing at the path changed.
std::string WriteAutostartEntry(const std::string& commandLine);

/// Removes the file at AutostartEntryPath(). "" on success, also when there was none; else a
/// line saying why it stays.
std::string RemoveAutostartEntry();
