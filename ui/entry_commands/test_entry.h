#pragma once
// Test Entry: the selected entry's command line launched now, as a change would launch it.

#include "platform/types.h"

/// Test Entry (IDM_TEST_ENTRY, Ctrl+T): launches the selected entry's command line now.
void TestSelectedEntry(HWND mainWindow);
