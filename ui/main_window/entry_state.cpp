#include "ui/main_window/entry_state.h"

#include "core/watch_entry.h"
#include "store/preferences.h"

std::string EntryWatchStateText(const WatchEntry& entry) {
    if (entry.awaitingAnswer) {
        return "not answering";
    }
    if (IsZeroStamp(entry.stamp)) {
        return "missing";
    }
    return WatchingPausedOn != 0 ? "paused" : "watched";
}
