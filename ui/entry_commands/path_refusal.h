// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message for a path that cannot be watched: longer than an entry's field, or holding a
// character that the profile file or a command line cannot keep.

#include <string_view>

#include "platform/types.h"

/// Shows "The path " + path + " cannot be watched", caption "Invalid Path", with OK and the
/// stop icon, owned by owner.
void ShowPathCannotBeWatched(HWND owner, std::string_view path);
