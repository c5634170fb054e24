#pragma once
// What a list box does beyond its classic messages, for the program that asks for it.

#include <string>

#include "platform/types.h"

/// The tooltip text for a row of a list box ("" for none).
using ListRowTip = std::string (*)(int row);

/// The list box shows tip(row) as the tooltip of the row under the mouse; null: none.
void SetListBoxRowTips(HWND listBox, ListRowTip tip);

/// From now on the list box with LBS_NOTIFY also tells its parent when the user selects
/// another row (WM_COMMAND with LBN_SELCHANGE); selections by its messages are not told.
void ReportListBoxSelections(HWND listBox);
