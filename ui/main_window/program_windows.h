// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's instance and its two windows, set once when the main window is created.

#include "platform/types.h"

/// The one top-level window: owner of the program's dialogs and message boxes.
extern HWND MainWindow;
/// The list box over the main window's client area: row n shows the n-th entry in walk order,
/// and its selection is the row that the commands work on.
extern HWND EntryListBox;
/// The running program's instance: for loading resources and creating windows and dialogs.
extern HINSTANCE InstanceHandle;
