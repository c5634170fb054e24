// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tooltips for the rows of a list box, each row's text asked for as the mouse rests on it.

#include <string>

#include "platform/types.h"

/// The tooltip text for a row of a list box ("" for none).
using ListRowTip = std::string (*)(int row);

/// The list box shows tip(row) as the tooltip of the row under the mouse; null: none.
void SetListBoxRowTips(HWND listBox, ListRowTip tip);
