#pragma once
// One entry's step of the change scan, apart from the walk, so that a pass and a check of a
// single path make the same step.

#include "platform/types.h"
#include "scan/entry_reading.h"

struct WatchEntry;

/// What tells a change. The periodic pass compares stamp texts alone. A check on a notice of
/// the file also counts a reading whose size or full modification time differs from the one
/// the stamp was taken from: a second save within the same two seconds gives the same text.
enum class ChangeRule { kStampText, kStampTextOrFullReading };

/// Reads the entry's file now (ReadStampOf), against the stamp the entry holds.
EntryReading ReadEntryFile(const WatchEntry& entry);

/// The step for one entry, given a fresh reading of its file. When its stamp text changed: the
/// entry takes a second reading as its stamp, its section is saved and its command line is
/// launched, and its row is rewritten; when the file vanished: the zero stamp, saved, the row
/// rewritten, nothing launched. In the start-up pass (startUp TRUE) an untracked entry whose
/// file changed is not launched and keeps its stamp. A file that does not answer, at either
/// reading, leaves the entry as it was. An entry whose file had not answered before takes the
/// first answer as its stamp, and its row is rewritten: nothing is compared, saved or launched.
/// True when the command line was launched.
bool CheckEntry(HWND mainWindow, BOOL startUp, WatchEntry& entry, int row,
                const EntryReading& reading, ChangeRule rule = ChangeRule::kStampText);
