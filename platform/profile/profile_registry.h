// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which profile files are in use, found from the names the program passes, and their write-out
// at exit.

#include "platform/profile/profile_cache.h"

/// The file the program names, looked up afresh whenever the environment that places it
/// changed; within one turn (platform/profile/profile_turn.h) the environment of the turn's
/// first look holds. Never null.
ProfileFile& FindProfileFile(const char* file);

/// WriteOutProfile for every file in use; true when all succeeded.
bool WriteOutAllProfiles(WriteOutOccasion occasion);
