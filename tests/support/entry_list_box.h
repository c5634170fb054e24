// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's list box (EntryListBox) as tests read and change it: through its messages, as
// the program's own code does.

#include <string>
#include <vector>

#include "platform/window/user.h"
#include "ui/main_window/program_windows.h"

/// The texts of all rows of EntryListBox, top first.
inline std::vector<std::string> ListBoxRows() {
    std::vector<std::string> rows;
    const LRESULT count = SendMessage(EntryListBox, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        const LRESULT length =
            SendMessage(EntryListBox, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        SendMessage(EntryListBox, LB_GETTEXT, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        rows.push_back(text);
    }
    return rows;
}

/// The selected row of EntryListBox, or LB_ERR.
inline int SelectedRow() {
    return static_cast<int>(SendMessage(EntryListBox, LB_GETCURSEL, 0, 0));
}

/// Selects a row through the message, as the program's code does (no click, no notification).
inline void SelectRow(int row) {
    SendMessage(EntryListBox, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

/// Appends a row at the bottom of the list box.
inline void AddListBoxRow(const std::string& text) {
    SendMessage(EntryListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

/// Replaces the text of a row, leaving the selection as it is.
inline void ReplaceListBoxRow(int row, const std::string& text) {
    const LRESULT selection = SendMessage(EntryListBox, LB_GETCURSEL, 0, 0);
    SendMessage(EntryListBox, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    SendMessage(EntryListBox, LB_INSERTSTRING, static_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(text.c_str()));
    SendMessage(EntryListBox, LB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}
