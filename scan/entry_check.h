#pragma once
// One entry's step of the change scan, apart from the walk, so that a pass and a check of a
// single path make the same step.

#include "core/file_stamp.h"
#include "platform/types.h"

struct WatchEntry;

/// A fresh reading of an entry's file.
struct EntryReading {
    bool answered = false;  // false: the file did not answer in time, and nothing was read
    int code = 0;           // when answered: ReadFileStamp's code (0: the file was found)
    FileStamp fresh;        // when answered: the stamp read (the zero stamp when not found)
};

/// What tells a change. The periodic pass compares stamp texts alone. A check on a notice of
/// the file also counts a reading whose size or full modification time differs from the one
/// the stamp was taken from: a second save within the same two seconds gives the same text.
enum class ChangeRule { kStampText, kStampTextOrFullReading };

/// Reads the entry's file now, comparing against the stamp the entry holds.
EntryReading ReadEntryFile(const WatchEntry& entry);

/// The step for one entry, given a fresh reading of its file. When its stamp text changed: the
/// entry takes a second reading as its stamp, its section is saved and its command line is
/// launched, and its row is rewritten; when the file vanished: the zero stamp, saved, the row
/// rewritten, nothing launched. In the start-up pass (startUp TRUE) an untracked entry whose
/// file changed is not launched and keeps its stamp. A file that does not answer, at either
/// reading, leaves the entry as it was. True when the command line was launched.
bool CheckEntry(HWND mainWindow, BOOL startUp, WatchEntry& entry, int row,
                const EntryReading& reading, ChangeRule rule = ChangeRule::kStampText);
