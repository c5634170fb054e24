// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test Entry: the selected entry's command line launched now, as a change would launch it.

#include "platform/types.h"

/// Test Entry (IDM_TEST_ENTRY, Ctrl+T): launches the selected entry's command line now, with
/// reason "test", under its busy policy (LaunchUnderPolicy); when the policy skips it, a
/// "Test Entry" box says that the last launch still runs.
void TestSelectedEntry(HWND mainWindow);
