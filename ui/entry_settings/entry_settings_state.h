// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the open entry settings dialog works on. One such dialog is open at a time; the values
// are valid from its opening to its end.

#include <cstdint>

#include "core/watch_entry.h"

/// The command that draws the icon preview; posted after painting and after Browse.
inline constexpr int kDrawEntryIconCommand = 5000;

/// The values Cancel puts back. OK's first step keeps the new file name in watchedPath, so a
/// Cancel after an OK that stopped keeps that file. The Track text is not kept.
struct EntrySettingsBackup {
    char watchedPath[kEntryTextSize] = {};
    char workDir[kEntryTextSize] = {};
    char commandLine[kEntryTextSize] = {};
    std::int16_t runMode = 0;
    std::int16_t background = 0;
};

/// The live entry that the open dialog edits (not a copy), or none.
extern WatchEntry* EditedEntry;
extern EntrySettingsBackup EntryBackup;
