// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The row of the list box that Remove File and Test Entry work on.

#include "platform/types.h"

/// The selected row of EntryListBox; with none selected, beeps, shows "No file selected!"
/// (caption "ERROR", stop icon) owned by the main window and gives LB_ERR.
int SelectedRowOrComplain(HWND mainWindow);
