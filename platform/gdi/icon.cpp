// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/icon.h"

HICON MakeIcon(const std::string& source) {
    return new IconRecord{source};
}

BOOL DestroyIcon(HICON icon) {
    delete icon;
    return TRUE;
}
