// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/entry_listing.h"

#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_list.h"
#include "services/launches/launch_records.h"
#include "services/launches/launch_texts.h"
#include "ui/main_window/entry_state.h"

namespace {

std::string StampColumn(const WatchEntry& entry) {
    if (entry.awaitingAnswer || IsZeroStamp(entry.stamp)) {
        return "-";
    }
    return FormatStampText(entry);
}

std::string LastLaunchColumn(const WatchEntry& entry) {
    const ProgramLaunch* launch = LastLaunchOf(std::string(FieldText(entry.watchedPath)));
    return launch != nullptr ? EscapedListText(LaunchTimesText(*launch))
                             : "not launched since Ondrel started";
}

}  // namespace

std::string EscapedListText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char byte : text) {
        switch (byte) {
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            default:
                escaped += byte;
        }
    }
    return escaped;
}

std::string EntryListing() {
    std::string listing = "PATH\tSTAMP\tSTATE\tLAST LAUNCH\n";
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        const WatchEntry& entry = *walk.entry;
        listing += EscapedListText(FieldText(entry.watchedPath)) + "\t" + StampColumn(entry) +
                   "\t" + EntryWatchStateText(entry) + "\t" + LastLaunchColumn(entry) + "\n";
    }
    return listing;
}
