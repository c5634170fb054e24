// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Menus inside the window layer: a window's menu bar built from a menu template.

#include <string>
#include <vector>

#include <QAction>
#include <QMenuBar>
#include <QPointer>

#include "platform/types.h"
#include "platform/window/resources.h"

struct MenuItemRecord {
    QPointer<QAction> action;  // null for a separator
    UINT command;
    std::string text;  // as the program gave it: "&" before the mnemonic, "\t" before the key
    bool checked;
    bool separator;
};
struct MenuPopupRecord {
    std::string text;
    std::vector<MenuItemRecord> items;
};
struct MenuRecord {
    HWND window;  // the window whose menu bar this is; choices go to it
    QPointer<QMenuBar> bar;
    std::vector<MenuPopupRecord> popups;
};

/// Builds the menu bar from the template into the window's frame; the window owns it.
HMENU MakeMenuBar(const MenuTemplate& menuTemplate, HWND window);
/// Releases the menu record of a destroyed window (its Qt menu bar goes with the frame).
void ReleaseMenu(HMENU menu);
/// The item with that command, or null.
MenuItemRecord* FindMenuItem(HMENU menu, UINT command);
/// Opens the first menu of the bar, as F10 does; false when there is no bar to open.
bool OpenMenuBar(HMENU menu);
