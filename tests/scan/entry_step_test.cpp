// SPDX-License-Identifier: GPL-3.0-or-later
// The change rules as a table: an entry in a given state and a fresh reading of its file, both
// made up here (no file, window, list box, profile or process), and the step that
// DecideEntryStep gives for them in each kind of pass and by each change rule.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "core/file_stamp.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "platform/files/dirsearch.h"
#include "scan/entry_reading.h"
#include "scan/entry_step.h"
#include "tests/support/test_files.h"

// A failure names the steps.
static void PrintTo(EntryStep step, std::ostream* out) {
    switch (step) {
        case EntryStep::kLeaveAlone:
            *out << "kLeaveAlone";
            return;
        case EntryStep::kTakeFirstAnswer:
            *out << "kTakeFirstAnswer";
            return;
        case EntryStep::kMarkVanished:
            *out << "kMarkVanished";
            return;
        case EntryStep::kTakeAndLaunch:
            *out << "kTakeAndLaunch";
            return;
        case EntryStep::kRewriteRowOnly:
            *out << "kRewriteRowOnly";
            return;
    }
    *out << "EntryStep(" << static_cast<int>(step) << ")";
}

namespace {

const std::int64_t kSaved = UtcSeconds(2024, 5, 1, 10, 0, 0);
const std::int64_t kSavedAgain = UtcSeconds(2024, 5, 1, 10, 7, 30);
// 01:30 on the night daylight saving ends in US Eastern time: first in summer time, then, an
// hour later, in standard time. Both give the stamp text "11/03/2024 01:30:00".
const std::int64_t kRepeatedHourFirst = UtcSeconds(2024, 11, 3, 5, 30, 0);
const std::int64_t kRepeatedHourAgain = UtcSeconds(2024, 11, 3, 6, 30, 0);

// The stamp of a file last written at the moment, as a reading gives it: the time to the two
// seconds a directory entry holds, and the full modification time it came from.
FileStamp Written(std::int64_t moment, std::int32_t size = 100, std::int32_t nanoseconds = 0) {
    FileStamp stamp;
    stamp.size = size;
    stamp.time = moment - moment % 2;
    stamp.modified = moment;
    stamp.modifiedNanoseconds = nanoseconds;
    stamp.zoneMark = 1;  // converted in some zone: it was read from the file
    return stamp;
}

// A stamp of the same time made from a date and time alone: its full time is not known.
FileStamp FromWords(std::int64_t moment, std::int32_t size = 100) {
    FileStamp stamp;
    stamp.size = size;
    stamp.time = moment - moment % 2;
    return stamp;
}

struct EntryState {
    FileStamp stamp;  // the zero stamp: the file was not found when it was last read
    const char* track = "1";
    bool awaitingAnswer = false;
};

EntryState Holding(const FileStamp& stamp, const char* track = "1") {
    return {stamp, track, false};
}

// An entry whose file has not answered since it was added: it holds the zero stamp.
EntryState Awaiting(const char* track = "1") {
    return {FileStamp{}, track, true};
}

EntryReading Found(const FileStamp& fresh) {
    return {true, 0, fresh};
}

EntryReading NotFound() {
    return {true, kSearchFileNotFound, FileStamp{}};
}

EntryReading NoAnswer() {
    return {false, 0, FileStamp{}};
}

WatchEntry EntryIn(const EntryState& state) {
    WatchEntry entry;
    EXPECT_TRUE(CopyToField(entry.watchedPath, "/home/ann/report.txt"));
    EXPECT_TRUE(CopyToField(entry.track, state.track));
    entry.stamp = state.stamp;
    entry.awaitingAnswer = state.awaitingAnswer;
    return entry;
}

constexpr PassKind kStartUp = PassKind::kStartUp;
constexpr PassKind kRunning = PassKind::kRunning;
constexpr ChangeRule kText = ChangeRule::kStampText;
constexpr ChangeRule kTextOrTime = ChangeRule::kStampTextOrFullTime;
constexpr ChangeRule kTextOrFull = ChangeRule::kStampTextOrFullReading;

TEST(DecideEntryStep, Table) {
    const ScopedTimeZone zone{kDaylightSavingZone};
    struct Case {
        const char* story;
        EntryState entry;
        EntryReading reading;
        PassKind pass;
        ChangeRule rule;
        EntryStep step;
    };
    const std::vector<Case> cases = {
        // Nothing changed.
        {"unchanged", Holding(Written(kSaved)), Found(Written(kSaved)), kRunning, kText,
         EntryStep::kLeaveAlone},
        {"unchanged, start-up pass", Holding(Written(kSaved)), Found(Written(kSaved)), kStartUp,
         kText, EntryStep::kLeaveAlone},
        {"unchanged, on a notice", Holding(Written(kSaved)), Found(Written(kSaved)), kRunning,
         kTextOrFull, EntryStep::kLeaveAlone},

        // Saved again: a later pass launches whatever Track says; the start-up pass only with
        // Track "1", and an untracked entry keeps its stamp for the next pass to launch.
        {"saved again", Holding(Written(kSaved)), Found(Written(kSavedAgain)), kRunning, kText,
         EntryStep::kTakeAndLaunch},
        {"saved again, Track 0", Holding(Written(kSaved), "0"), Found(Written(kSavedAgain)),
         kRunning, kText, EntryStep::kTakeAndLaunch},
        {"saved again, start-up pass, Track 1", Holding(Written(kSaved), "1"),
         Found(Written(kSavedAgain)), kStartUp, kText, EntryStep::kTakeAndLaunch},
        {"saved again, start-up pass, Track 0", Holding(Written(kSaved), "0"),
         Found(Written(kSavedAgain)), kStartUp, kText, EntryStep::kRewriteRowOnly},
        {"saved again, start-up pass, Track empty", Holding(Written(kSaved), ""),
         Found(Written(kSavedAgain)), kStartUp, kText, EntryStep::kRewriteRowOnly},
        {"saved again, on a notice", Holding(Written(kSaved)), Found(Written(kSavedAgain)),
         kRunning, kTextOrFull, EntryStep::kTakeAndLaunch},

        // What the stamp text cannot tell apart: no change by the text alone, a change on a
        // notice.
        {"another size, same time", Holding(Written(kSaved, 100)), Found(Written(kSaved, 250)),
         kRunning, kText, EntryStep::kLeaveAlone},
        {"another size, same time, on a notice", Holding(Written(kSaved, 100)),
         Found(Written(kSaved, 250)), kRunning, kTextOrFull, EntryStep::kTakeAndLaunch},
        {"saved again within the same two seconds", Holding(Written(kSaved)),
         Found(Written(kSaved + 1)), kRunning, kText, EntryStep::kLeaveAlone},
        {"saved again within the same two seconds, on a notice", Holding(Written(kSaved)),
         Found(Written(kSaved + 1)), kRunning, kTextOrFull, EntryStep::kTakeAndLaunch},
        {"saved again within the same second", Holding(Written(kSaved, 100, 0)),
         Found(Written(kSaved, 100, 500000000)), kRunning, kText, EntryStep::kLeaveAlone},
        {"saved again within the same second, on a notice", Holding(Written(kSaved, 100, 0)),
         Found(Written(kSaved, 100, 500000000)), kRunning, kTextOrFull, EntryStep::kTakeAndLaunch},
        {"saved again in the repeated hour", Holding(Written(kRepeatedHourFirst)),
         Found(Written(kRepeatedHourAgain)), kRunning, kText, EntryStep::kLeaveAlone},
        {"saved again in the repeated hour, on a notice", Holding(Written(kRepeatedHourFirst)),
         Found(Written(kRepeatedHourAgain)), kRunning, kTextOrFull, EntryStep::kTakeAndLaunch},

        // The passes' rule: the text or the full modification time, never the size.
        {"unchanged, by the passes' rule", Holding(Written(kSaved, 100, 250000000)),
         Found(Written(kSaved, 100, 250000000)), kRunning, kTextOrTime, EntryStep::kLeaveAlone},
        {"unchanged, start-up pass, by the passes' rule", Holding(Written(kSaved)),
         Found(Written(kSaved)), kStartUp, kTextOrTime, EntryStep::kLeaveAlone},
        {"saved again, by the passes' rule", Holding(Written(kSaved)), Found(Written(kSavedAgain)),
         kRunning, kTextOrTime, EntryStep::kTakeAndLaunch},
        {"another size, same time, by the passes' rule", Holding(Written(kSaved, 100, 250000000)),
         Found(Written(kSaved, 250, 250000000)), kRunning, kTextOrTime, EntryStep::kLeaveAlone},
        {"another size, same time, start-up pass", Holding(Written(kSaved, 100)),
         Found(Written(kSaved, 250)), kStartUp, kTextOrTime, EntryStep::kLeaveAlone},
        {"saved again within the same two seconds, by the passes' rule", Holding(Written(kSaved)),
         Found(Written(kSaved + 1)), kRunning, kTextOrTime, EntryStep::kTakeAndLaunch},
        {"saved again half a second later, by the passes' rule", Holding(Written(kSaved, 100, 0)),
         Found(Written(kSaved, 100, 500000000)), kRunning, kTextOrTime, EntryStep::kTakeAndLaunch},
        {"saved again a nanosecond later, by the passes' rule",
         Holding(Written(kSaved, 100, 500000000)), Found(Written(kSaved, 100, 500000001)), kRunning,
         kTextOrTime, EntryStep::kTakeAndLaunch},
        {"set back within the same two seconds, by the passes' rule", Holding(Written(kSaved + 1)),
         Found(Written(kSaved)), kRunning, kTextOrTime, EntryStep::kTakeAndLaunch},
        {"saved again in the repeated hour, by the passes' rule",
         Holding(Written(kRepeatedHourFirst)), Found(Written(kRepeatedHourAgain)), kRunning,
         kTextOrTime, EntryStep::kTakeAndLaunch},
        {"saved again within the same two seconds, start-up pass, Track 1",
         Holding(Written(kSaved), "1"), Found(Written(kSaved, 100, 500000000)), kStartUp,
         kTextOrTime, EntryStep::kTakeAndLaunch},
        {"saved again within the same two seconds, start-up pass, Track 0",
         Holding(Written(kSaved), "0"), Found(Written(kSaved, 100, 500000000)), kStartUp,
         kTextOrTime, EntryStep::kRewriteRowOnly},
        {"deleted, by the passes' rule", Holding(Written(kSaved)), NotFound(), kRunning,
         kTextOrTime, EntryStep::kMarkVanished},
        {"still deleted, by the passes' rule", Holding(FileStamp{}), NotFound(), kRunning,
         kTextOrTime, EntryStep::kLeaveAlone},
        {"back again, by the passes' rule", Holding(FileStamp{}), Found(Written(kSavedAgain)),
         kRunning, kTextOrTime, EntryStep::kTakeAndLaunch},
        {"first answer, by the passes' rule", Awaiting(), Found(Written(kSaved + 1)), kRunning,
         kTextOrTime, EntryStep::kTakeFirstAnswer},
        {"no answer, by the passes' rule", Holding(Written(kSaved)), NoAnswer(), kRunning,
         kTextOrTime, EntryStep::kLeaveAlone},

        // A stamp whose full time is not known compares by its text alone, in every pass.
        {"full time not known, same text", Holding(FromWords(kSaved)), Found(Written(kSaved + 1)),
         kRunning, kTextOrTime, EntryStep::kLeaveAlone},
        {"full time not known, same text, start-up pass", Holding(FromWords(kSaved)),
         Found(Written(kSaved, 100, 500000000)), kStartUp, kTextOrTime, EntryStep::kLeaveAlone},
        {"full time not known, new text", Holding(FromWords(kSaved)), Found(Written(kSavedAgain)),
         kRunning, kTextOrTime, EntryStep::kTakeAndLaunch},

        // Deleted: marked in every pass, launched in none; back again, a change like any other.
        {"deleted", Holding(Written(kSaved)), NotFound(), kRunning, kText,
         EntryStep::kMarkVanished},
        {"deleted, start-up pass, Track 0", Holding(Written(kSaved), "0"), NotFound(), kStartUp,
         kText, EntryStep::kMarkVanished},
        {"deleted, on a notice", Holding(Written(kSaved)), NotFound(), kRunning, kTextOrFull,
         EntryStep::kMarkVanished},
        {"still deleted", Holding(FileStamp{}), NotFound(), kRunning, kText,
         EntryStep::kLeaveAlone},
        {"still deleted, on a notice", Holding(FileStamp{}), NotFound(), kRunning, kTextOrFull,
         EntryStep::kLeaveAlone},
        {"back again", Holding(FileStamp{}), Found(Written(kSavedAgain)), kRunning, kText,
         EntryStep::kTakeAndLaunch},
        {"back again, start-up pass, Track 0", Holding(FileStamp{}, "0"),
         Found(Written(kSavedAgain)), kStartUp, kText, EntryStep::kRewriteRowOnly},

        // A file that does not answer leaves its entry as it was, whatever it held.
        {"no answer", Holding(Written(kSaved)), NoAnswer(), kRunning, kText,
         EntryStep::kLeaveAlone},
        {"no answer, start-up pass", Holding(Written(kSaved)), NoAnswer(), kStartUp, kText,
         EntryStep::kLeaveAlone},
        {"no answer, on a notice", Holding(Written(kSaved)), NoAnswer(), kRunning, kTextOrFull,
         EntryStep::kLeaveAlone},
        {"no answer, deleted before", Holding(FileStamp{}), NoAnswer(), kRunning, kText,
         EntryStep::kLeaveAlone},

        // The first answer after none is taken as it is: nothing compared, nothing launched.
        {"still awaiting its first answer", Awaiting(), NoAnswer(), kRunning, kText,
         EntryStep::kLeaveAlone},
        {"first answer", Awaiting(), Found(Written(kSavedAgain)), kRunning, kText,
         EntryStep::kTakeFirstAnswer},
        {"first answer, start-up pass, Track 0", Awaiting("0"), Found(Written(kSavedAgain)),
         kStartUp, kText, EntryStep::kTakeFirstAnswer},
        {"first answer, on a notice", Awaiting(), Found(Written(kSavedAgain)), kRunning,
         kTextOrFull, EntryStep::kTakeFirstAnswer},
        {"first answer: not found", Awaiting(), NotFound(), kRunning, kText,
         EntryStep::kTakeFirstAnswer},
    };
    for (const Case& c : cases) {
        const WatchEntry entry = EntryIn(c.entry);
        EXPECT_EQ(DecideEntryStep(entry, c.reading, c.pass, c.rule), c.step) << c.story;
    }
}

}  // namespace
