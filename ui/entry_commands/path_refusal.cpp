// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_commands/path_refusal.h"

#include <string>

#include "platform/window/user.h"

void ShowPathCannotBeWatched(HWND owner, std::string_view path) {
    const std::string text = "The path " + std::string(path) + " cannot be watched";
    MessageBox(owner, text.c_str(), "Invalid Path", MB_OK | MB_ICONSTOP);
}
