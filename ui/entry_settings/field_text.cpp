// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_settings/field_text.h"

#include "platform/dialog/dialog_items.h"
#include "platform/window/user.h"

std::string ReadFieldText(HWND dialog, int id) {
    // GetDlgItemText never cuts inside a UTF-8 character, so a cut text may end up to three
    // bytes short of the buffer; any text of 254 bytes or more still reads as at least that.
    char text[1024] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}
