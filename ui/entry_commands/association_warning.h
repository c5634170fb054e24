// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The warning that a new or edited entry's command line has no application to open it.

#include <string_view>

#include "core/watch_entry.h"
#include "platform/types.h"

/// With the association warning on and no application associated with the entry's command
/// line, asks in an OK/Cancel box ("There is no association for " + named) owned by owner.
/// True when the user chose Cancel; false when the warning is off, an application is found,
/// the program does not answer (ProgramAnswers: nothing is looked up), or the user chose OK.
bool CancelledForNoAssociation(HWND owner, const WatchEntry& entry, std::string_view named);
