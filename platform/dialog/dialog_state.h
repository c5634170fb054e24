// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window layer's view of a running dialog, for the files that make up dialogs.

#include "platform/dialog/dialog_widgets.h"
#include "platform/types.h"

/// The class name of dialog windows.
extern const char* const kDialogClassName;

struct DialogState {
    DialogWidgets widgets;
};

/// The state of a live dialog window, or null for any other window.
DialogState* DialogStateOf(HWND dialog);
