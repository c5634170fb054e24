// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The profile file and the names of its sections and keys. The file is named without a
// directory, so the profile engine keeps it in the configuration directory.

/// The one profile file of the program.
inline constexpr const char* kProfileFile = "ondrel.ini";

/// The list of watched paths: keys "0", "1", ... in walk order.
inline constexpr const char* kFilesSection = "FILES";
/// The preferences and the version mark.
inline constexpr const char* kPreferencesSection = "ONDREL";

// The keys of an entry's section (named by its watched path), in the order they are written.
inline constexpr const char* kDateTimeKey = "Date/Time";
inline constexpr const char* kToLaunchKey = "ToLaunch";
inline constexpr const char* kWorkDirKey = "WorkDir";
inline constexpr const char* kRunModeKey = "RunMode";
inline constexpr const char* kBackgroundKey = "Background";
inline constexpr const char* kTrackKey = "Track";
// Written after those only when set away from their defaults, so that a section of an entry
// that never had them set keeps the six keys above.
inline constexpr const char* kBusyKey = "Busy";
inline constexpr const char* kGraceKey = "Grace";
inline constexpr const char* kContentOnlyKey = "ContentOnly";
// The fingerprint of the content last launched for, kept only while ContentOnly is on.
inline constexpr const char* kContentKey = "Content";
