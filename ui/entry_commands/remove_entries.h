// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Remove and Remove All: entries leave the list, their sections the profile.

#include <string_view>

#include "platform/types.h"

/// Remove File (IDM_REMOVE_FILE, Del; ask on): after the user said Yes to the question that names
/// its path, the selected entry leaves its row and the list, its section goes unless another entry
/// watches the same path, and "FILES" is saved; the next row is then selected. With ask off the
/// question is not asked. No selection: SelectedRowOrComplain says so.
void RemoveSelectedEntry(HWND mainWindow, BOOL ask);
/// Remove File without the question, for every entry that watches the path (two entries may
/// share one): each leaves its row and the list, the path's section goes, and "FILES" is saved
/// once; no row is selected anew. Gives how many entries went (0: none watches the path, and
/// nothing changed).
int RemoveEntriesOfPath(HWND mainWindow, std::string_view path);
/// Remove All Files (IDM_REMOVE_ALL): after the user said Yes to the question (asked even for an
/// empty list), every entry and its section goes, the list box is emptied, and "FILES" is saved
/// without keys.
void RemoveAllEntries(HWND mainWindow);
