// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Launch Options: the "LAUNCH_OPTIONS" dialog for one entry, where its busy policy (what a
// change does while the entry's last launch still runs), its stop's grace and its switch "Only
// when the content changed" are set. Its help topic is "Launch Options".

#include "platform/types.h"

struct WatchEntry;

/// Launch Options (IDM_LAUNCH_OPTIONS): the dialog for the selected entry; with none selected,
/// "No file selected!" as Test Entry says it.
void EditSelectedLaunchOptions(HWND mainWindow);

/// Runs the dialog for the entry over owner. It shows the watched path, the policy in a
/// drop-down list, the grace in seconds and the content switch. OK takes them (a grace that is
/// no whole number from 0 to 600 is refused with a box, the dialog staying open), keeps them in
/// the entry and writes them to its section (SaveLaunchOptions); a switch turned off drops the
/// fingerprint the entry held. Cancel changes nothing. Gives IDOK,
/// IDCANCEL, or -1 when the dialog could not be made (said in a box).
int RunLaunchOptionsDialog(HWND owner, WatchEntry& entry);
