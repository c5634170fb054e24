// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The common dialogs, as the program includes them: gathers the Open dialog.

#include "platform/dialog/open_dialog.h"
