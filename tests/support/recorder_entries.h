// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Watched entries whose command lines start the recorder, so that its log tells which entry
// was launched.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "store/entry_sections.h"
#include "tests/support/entry_list_box.h"
#include "tests/support/recorder_log.h"
#include "tests/support/watch_list_support.h"

/// Entries for the paths, row n for the n-th (BuildWatchList), each starting the recorder with
/// the name of the same place in names; their sections are saved and their rows shown.
inline std::vector<WatchEntry*> WatchStartingRecorder(const std::vector<std::string>& paths,
                                                      const std::vector<std::string>& names) {
    std::vector<WatchEntry*> entries = BuildWatchList(paths);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(CopyToField(entries[i]->commandLine, RecorderProgram() + " " + names[i]));
        SaveEntrySection(*entries[i]);
        AddListBoxRow(FormatListLine(*entries[i]));
    }
    return entries;
}
