// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the change scan does for one entry, decided from the entry and a fresh reading of its
// file alone. The decision changes nothing; CheckEntry (scan/entry_check.h) then acts on it in
// a fixed order, so that the rule can be tried on made-up readings and the order of the acts
// is kept in one place.

#include "scan/entry_reading.h"

struct WatchEntry;

/// What tells a change. Every rule counts a new stamp text, made and compared only when the
/// two times differ; a second save within the same two seconds gives the same text, so the
/// passes and the checks on notices count more than the text:
/// - kStampText: the text alone; CheckEntry's default, and the measure of what the other
///   rules cost (bench/change_rule.cpp);
/// - kStampTextOrFullTime, the periodic and the start-up pass: also a full modification time,
///   to the nanosecond, other than the one the stamp was taken from; a new size with the same
///   time stays no change. A stamp whose full time is not known (the zero stamp, a stamp made
///   from a date and time alone, as one from a saved text would be) is compared by its text
///   alone: it holds no time to compare with, and taking its 0 for one would launch a file
///   that did not change. The load reads every stamp from its file, so a file unchanged since
///   has the same full time, and the start-up pass launches none of those;
/// - kStampTextOrFullReading, a check on a notice of the file: also another size or full
///   modification time than the stamp was taken from.
enum class ChangeRule { kStampText, kStampTextOrFullTime, kStampTextOrFullReading };

/// The pass an entry's step belongs to.
enum class PassKind {
    kStartUp,  // the pass that ends the start-up load: only entries with Track "1" launch
    kRunning,  // every later pass, and the checks on notices: every changed entry launches
};

/// The step for one entry.
enum class EntryStep {
    kLeaveAlone,       // the file did not answer, or shows no change: nothing happens
    kTakeFirstAnswer,  // the file answers for the first time: its reading becomes the stamp as
                       // it is, and the row is rewritten; nothing is compared, saved or launched
    kMarkVanished,     // the file is gone: a second reading becomes the stamp, is saved and
                       // shown; nothing is launched
    kTakeAndLaunch,    // the file changed: a second reading becomes the stamp, is saved, the
                       // command line is launched and the row rewritten
    kRewriteRowOnly,   // an untracked entry's change in the start-up pass: it keeps its stamp,
                       // so that the first later pass sees the change and launches it
};

/// The step for the entry, given a fresh reading of its file against its stamp. A file that
/// does not answer leaves the entry alone; an entry awaiting its file's first answer takes it
/// whatever it is; otherwise a reading that shows no change by the rule leaves it alone, a file
/// not found is marked vanished, and a changed file is taken and launched (in the start-up pass
/// only when Track is "1"; else its row alone is rewritten). Changes nothing.
EntryStep DecideEntryStep(const WatchEntry& entry, const EntryReading& reading, PassKind pass,
                          ChangeRule rule);
