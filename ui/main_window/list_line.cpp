// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/list_line.h"

#include <string>

#include "core/stamp_text.h"
#include "platform/window/user.h"
#include "ui/main_window/program_windows.h"

void RefreshListLine(const WatchEntry& entry, int row) {
    const LRESULT selection = SendMessage(EntryListBox, LB_GETCURSEL, 0, 0);
    SendMessage(EntryListBox, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    const std::string line = FormatListLine(entry);
    SendMessage(EntryListBox, LB_INSERTSTRING, static_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(line.c_str()));
    // LB_ERR (no row was selected) leaves no row selected.
    SendMessage(EntryListBox, LB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}
