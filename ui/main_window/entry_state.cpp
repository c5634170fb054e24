// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/entry_state.h"

#include "core/watch_entry.h"
#include "scan/entry_watch_state.h"
#include "store/preferences.h"

std::string EntryWatchStateText(const WatchEntry& entry) {
    if (WatchingPausedOn != 0) {
        return "paused";
    }
    const std::string missing =
        IsZeroStamp(entry.stamp) && !entry.awaitingAnswer ? "missing, " : "";
    return missing + EntryWatchWay(entry) + ", " + EntryLastLookText(entry);
}
