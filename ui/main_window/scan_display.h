// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program's windows show what the scan tells (scan/scan_outlet.h): a changed entry's
// row in EntryListBox, and the watch limit in a message box owned by the main window, caption
// "Instant Reaction", with OK and the exclamation icon. Its text (ShowWatchLimitReached in
// scan_display.cpp) names the limit, how often the pass looks (PassIntervalText) and the
// sysctl that sets a larger limit.

/// Installs the scan's outlet into the program's windows. The main window does so as it is
/// made, before any pass can run.
void InstallScanDisplay();
