// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message by which the shell services tell the main window that a launch record was
// added or changed (wParam: the record's id).

#include "platform/window/user.h"

constexpr UINT kLaunchChangedMessage = WM_USER + 1;
