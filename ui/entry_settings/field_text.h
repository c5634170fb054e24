// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a dialog field whole, to tell a text that fits an entry's field from one that would
// be cut.

#include <string>

#include "platform/types.h"

/// The control's whole text when it holds fewer than 1024 bytes; a longer text gives at least
/// its first 1020 bytes, which is enough to see that it does not fit.
std::string ReadFieldText(HWND dialog, int id);
