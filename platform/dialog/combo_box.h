// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drop-down list of a dialog, driven by its messages.

#include "platform/types.h"

/// The procedure of combo box controls: CB_ADDSTRING, CB_SETCURSEL, CB_GETCURSEL.
LRESULT ComboBoxProcedure(HWND combo, UINT message, WPARAM wParam, LPARAM lParam);
