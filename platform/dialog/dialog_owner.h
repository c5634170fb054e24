// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a dialog stands: over its owner's top-level window, as a window of its own.

#include "platform/types.h"

/// The top-level window that a dialog of owner stands over and disables while it runs; null
/// for no owner or a destroyed one.
HWND DialogOwnerWindow(HWND owner);
