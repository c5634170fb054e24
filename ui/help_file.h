// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's help file and the keys it is opened at.

/// Named without a directory, so the help viewer looks for it where help files are kept.
inline constexpr const char* kHelpFile = "ondrel.hlp";
/// The partial key of the entry settings dialog's topic.
inline constexpr const char* kEntrySettingsHelpKey = "Edit File Settings";
/// The partial key of the launch options dialog's topic.
inline constexpr const char* kLaunchOptionsHelpKey = "Launch Options";
