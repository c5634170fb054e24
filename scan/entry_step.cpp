// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/entry_step.h"

#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_entry.h"

namespace {

// Whether the stamp texts of the entry and of the fresh reading differ. The text is made from
// the time alone, so an equal time gives an equal text and needs no formatting (and a file
// whose modification time did not change keeps its time unconverted); different times can
// still give one text (the hour that repeats when daylight saving ends), so those are compared
// as texts. Sizes never count.
bool StampTextsDiffer(const WatchEntry& entry, const FileStamp& fresh) {
    if (entry.stamp.time == fresh.time) {
        return false;
    }
    WatchEntry scratch;  // the fresh reading, as an entry to make its stamp text
    scratch.stamp = fresh;
    return FormatStampText(entry) != FormatStampText(scratch);
}

// Whether the full modification times differ (ModifiedTimesDiffer). Most files of a pass did
// not change: two equal times are told here, without a call.
bool FullTimesDiffer(const FileStamp& stamp, const FileStamp& fresh) {
    if (stamp.modified == fresh.modified &&
        stamp.modifiedNanoseconds == fresh.modifiedNanoseconds) {
        return false;
    }
    return ModifiedTimesDiffer(stamp, fresh);
}

// The text first. For an unchanged file the two times are equal, so no text is made, and the
// rule adds no more than the comparison of two full times.
bool ReadingShowsChange(const WatchEntry& entry, const FileStamp& fresh, ChangeRule rule) {
    if (StampTextsDiffer(entry, fresh)) {
        return true;
    }
    switch (rule) {
        case ChangeRule::kStampText:
            return false;
        case ChangeRule::kStampTextOrFullTime:
            return FullTimesDiffer(entry.stamp, fresh);
        case ChangeRule::kStampTextOrFullReading:
            return FullReadingsDiffer(entry.stamp, fresh);
    }
    return false;
}

bool IsTracked(const WatchEntry& entry) {
    return FieldText(entry.track) == "1";
}

}  // namespace

EntryStep DecideEntryStep(const WatchEntry& entry, const EntryReading& reading, PassKind pass,
                          ChangeRule rule) {
    if (!reading.answered) {
        return EntryStep::kLeaveAlone;
    }
    // A file that had never answered is read as the start-up load reads it: whatever changed
    // before could not be seen.
    if (entry.awaitingAnswer) {
        return EntryStep::kTakeFirstAnswer;
    }
    if (!ReadingShowsChange(entry, reading.fresh, rule)) {
        return EntryStep::kLeaveAlone;
    }
    if (reading.code != 0) {
        return EntryStep::kMarkVanished;
    }
    if (pass == PassKind::kRunning || IsTracked(entry)) {
        return EntryStep::kTakeAndLaunch;
    }
    return EntryStep::kRewriteRowOnly;
}
