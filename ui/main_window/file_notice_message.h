// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message by which the platform tells the main window that notices of changed files have
// settled, so that their entries are checked in a turn of the loop of their own.

#include "platform/window/user.h"

constexpr UINT kFilesNoticedMessage = WM_USER + 2;
