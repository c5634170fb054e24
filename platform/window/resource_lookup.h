// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding entries of the registered resource script, for the window layer. Names compare
// exactly; every function gives null when there is no script or no such entry.

#include "platform/window/resources.h"

const MenuTemplate* FindMenuTemplate(const char* name);
const AcceleratorTableTemplate* FindAcceleratorTable(const char* name);
const StringTemplate* FindStringTemplate(UINT id);
const IconTemplate* FindIconTemplate(const char* name);
const DialogTemplate* FindDialogTemplate(const char* name);
