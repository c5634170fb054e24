// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of the preferences section and the spelling of the profile file that the accesses
// to the scan interval and the saving of the switches use. The profile engine takes a file
// name whatever its letter case, so both spellings name the one profile file.

#include "store/profile_names.h"

/// The profile file as the scan interval and SavePreferences name it.
inline constexpr const char* kPreferencesFile = "ONDREL.INI";

inline constexpr const char* kTimeKey = "Time";
inline constexpr const char* kAssociationWarningKey = "AssociationWarning";
inline constexpr const char* kHideIconKey = "HideIcon";
inline constexpr const char* kInstantKey = "Instant";
inline constexpr const char* kPausedKey = "Paused";
inline constexpr const char* kVersionKey = "Version";

/// The scan interval when "Time" is missing, in seconds.
inline constexpr int kDefaultScanIntervalSeconds = 60;
