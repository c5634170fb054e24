// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/entry_watch_state.h"

#include "core/text_field.h"
#include "core/watch_entry.h"
#include "scan/entry_looks.h"
#include "scan/instant_checks.h"
#include "services/launches/launch_records.h"
#include "services/launches/launch_texts.h"
#include "services/watching/directory_monitors.h"
#include "store/preferences.h"

namespace {

// Why a folder is not monitored, by what became of the last request for it.
std::string WhyNotMonitored(const std::string& directory) {
    if (directory.empty()) {
        return "";
    }
    switch (LastMonitorState(directory)) {
        case MonitorState::kWatching:
            return "";
        case MonitorState::kNotLocal:
            return ": on a network mount";
        case MonitorState::kWatchLimitReached:
            return ": the kernel's watch limit (fs.inotify.max_user_watches = " +
                   std::to_string(InotifyWatchLimit()) + ") is reached";
        case MonitorState::kMissing:
            return ": its folder does not exist";
        case MonitorState::kRefused:
            return ": its folder cannot be monitored";
        case MonitorState::kLost:
            return ": its folder went, its monitor is made again at the next pass";
    }
    return "";
}

}  // namespace

std::string EntryWatchWay(const WatchEntry& entry) {
    const std::int64_t silent = NotAnsweringSince(FieldText(entry.watchedPath));
    if (silent != 0) {
        return "not answering since " + ClockTimeText(silent);
    }
    if (EntryCheckedInstantly(entry)) {
        return "instantly";
    }
    const std::string every = "every " + std::to_string(ScanIntervalSeconds) + " s";
    if (InstantReactionOn == 0) {
        return every;
    }
    return every + WhyNotMonitored(MonitoredDirectoryOf(FieldText(entry.watchedPath)));
}

std::string EntryLastLookText(const WatchEntry& entry) {
    const std::int64_t look = LastLookAt(FieldText(entry.watchedPath));
    return look != 0 ? "last looked at " + ClockTimeText(look) : "not looked at yet";
}

std::string EntryWatchStateLine(const WatchEntry& entry) {
    const ProgramLaunch* launch = LastLaunchOf(std::string(FieldText(entry.watchedPath)));
    return "watched " + EntryWatchWay(entry) + ", " + EntryLastLookText(entry) + ", " +
           (launch != nullptr ? "last launch " + LaunchTimesText(*launch)
                              : std::string("not launched since Ondrel started"));
}
