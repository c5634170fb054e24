#pragma once
// Remove and Remove All: entries leave the list, their sections the profile.

#include "platform/types.h"

/// Remove File (IDM_REMOVE_FILE, Del; ask on): after the user said Yes to the question that names
/// its path, the selected entry leaves its row and the list, its section goes unless another entry
/// watches the same path, and "FILES" is saved; the next row is then selected. With ask off the
/// question is not asked. No selection: SelectedRowOrComplain says so.
void RemoveSelectedEntry(HWND mainWindow, BOOL ask);
/// Remove All Files (IDM_REMOVE_ALL): after the user said Yes to the question (asked even for an
/// empty list), every entry and its section goes, the list box is emptied, and "FILES" is saved
/// without keys.
void RemoveAllEntries(HWND mainWindow);
