// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/entry_tips.h"

#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "core/watch_list.h"
#include "scan/entry_watch_state.h"
#include "services/launches/launch_records.h"
#include "services/launches/launch_texts.h"
#include "store/preferences.h"

namespace {

// Said only with Instant Reaction on: without it every entry is checked by the pass alone.
std::string HowWatched(const WatchEntry& entry) {
    if (InstantReactionOn == 0) {
        return "";
    }
    return "\n" + EntryLastLookText(entry) + "\nwatched " + EntryWatchWay(entry);
}

// What the busy policy did for the launch; a skipped launch says it in its times already.
std::string PolicyNote(const ProgramLaunch& launch) {
    if (launch.policyNote.empty() || launch.outcome == LaunchOutcome::Skipped) {
        return "";
    }
    return " (" + launch.policyNote + ")";
}

}  // namespace

std::string EntryRowTip(int row) {
    const WatchEntry* entry = FindEntryByIndex(row);
    if (entry == nullptr) {
        return "";
    }
    const ProgramLaunch* launch = LastLaunchOf(std::string(FieldText(entry->watchedPath)));
    const std::string lastLaunch = launch != nullptr
                                       ? LaunchTimesText(*launch) + PolicyNote(*launch)
                                       : "Not launched since Ondrel started";
    return FormatListLine(*entry) + "\n" + std::string(FieldText(entry->commandLine)) + "\n" +
           lastLaunch + HowWatched(*entry);
}
