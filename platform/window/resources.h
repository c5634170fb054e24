// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The resource script: menus, accelerator tables, strings, icons and dialog templates as plain
// tables. The program registers its script once at start; LoadString, LoadIcon,
// LoadAccelerators, DialogBox and the menu name of a window class find entries by name or id.

#include <vector>

#include "platform/types.h"

// Menu item flags are the MF_ values of menus.h (MF_SEPARATOR, MF_CHECKED).
struct MenuItemTemplate {
    const char* text;  // "\t" puts the key name in the right-hand column; null for a separator
    UINT command;
    UINT flags;
};
struct PopupTemplate {
    const char* text;
    std::vector<MenuItemTemplate> items;
};
struct MenuTemplate {
    const char* name;
    std::vector<PopupTemplate> popups;  // left to right in the menu bar
};

constexpr BYTE FVIRTKEY = 0x01;  // key is a virtual key (VK_...); otherwise a character code
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;
struct AcceleratorTemplate {
    WORD key;
    BYTE flags;
    UINT command;
};
struct AcceleratorTableTemplate {
    const char* name;
    std::vector<AcceleratorTemplate> entries;
};

struct StringTemplate {
    UINT id;
    const char* text;
};

struct IconTemplate {
    const char* name;
    const char* image;  // a compiled-in image, such as ":/icons/ondrel.svg"
};

// Positions and sizes in dialog units; styles are the WS_, DS_, ES_, BS_, SS_ and CBS_ values.
struct ControlTemplate {
    int id;
    const char* className;  // "edit", "button", "static", "combobox"
    const char* text;
    int x, y, width, height;
    DWORD style;
};
struct DialogTemplate {
    const char* name;
    const char* caption;
    DWORD style;
    const char* fontName;
    int fontPoints;
    int x, y, width, height;
    std::vector<ControlTemplate> controls;  // template order is tab order
};

struct ResourceScript {
    std::vector<MenuTemplate> menus;
    std::vector<AcceleratorTableTemplate> accelerators;
    std::vector<StringTemplate> strings;
    std::vector<IconTemplate> icons;
    std::vector<DialogTemplate> dialogs;
};

/// Makes the script the one that resources are looked up in; it must outlive its use.
void RegisterResourceScript(const ResourceScript* script);

/// The program's instance, never null: what the entry point hands to WinMain, and what
/// LoadIcon and LoadCursor take to mean "the program's own" (null means the system's). Each
/// process is one instance; there is never a previous one.
HINSTANCE ProgramInstance();
