// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a pass compares, packed: for each entry in walk order its watched path and the full
// modification time its stamp was taken from, side by side in two arrays. An entry is an
// 816-byte record of which a pass reads some 50 bytes; walking the copy instead, an unchanged
// pass reads little more memory than its look-ups name. The entries stay what the program
// shows and saves; the copy only tells the pass which of them it need not open.
//
// The rule that keeps it in step: every change of the list, of an entry's path or of its stamp
// marks the copy stale (constant time, so an insertion at the head stays one), and the next
// pass makes it again from the list. A new stamp that a pass's own step gives an entry goes
// into the entry's record at once instead.

#include <cstddef>
#include <cstdint>
#include <vector>

struct WatchEntry;

/// One entry as a pass compares it.
struct PassRecord {
    const char* path;                  // the entry's watched path, in the copy's own buffer
    WatchEntry* entry;                 // the entry itself, for any step beyond the comparison
    std::int64_t modified;             // the stamp's full modification time: seconds
    std::int32_t modifiedNanoseconds;  // and the fraction of its second
    std::uint32_t zoneMark;  // the stamp's zone mark; 0 when the comparison needs the entry (no
                             // full time known, or the entry awaits its file's first answer)
    bool inFolderOfRecordBefore;  // the path names a file (not "." or "..") in the folder of the
                                  // record before's path: it lies on the same mount
};

/// Marks the copy out of step with the list. Called by every change of the list (an entry in,
/// an entry out, the list dropped), of an entry's path and of a stamp outside a pass's step.
void MarkPassCopyStale();

/// For a change of the entry's stamp: when it is the entry whose step a pass is making
/// (BeginPassStep), its record takes the new stamp at once; otherwise as MarkPassCopyStale.
void NoteEntryStampChanged(const WatchEntry& entry);

/// The records in walk order of the WatchList, made again from the list first when the copy
/// is stale. Valid until the next change of the list (PassCopyMade then differs).
std::vector<PassRecord>& PassRecords();

/// A count of the copy's makings: records taken from PassRecords hold while it stays.
std::uint64_t PassCopyMade();

/// Whether the copy is stale (to be made again from the list at the next PassRecords).
bool PassCopyIsStale();

/// The step a pass is making: the entry of a record, at its row of the copy as made.
struct PassStep {
    const WatchEntry* entry = nullptr;  // none: no step is being made
    std::size_t row = 0;
    std::uint64_t made = 0;  // PassCopyMade when the step began
};

/// From here, changes of the stamp of the entry in the record at the row of PassRecords keep
/// the record in step (NoteEntryStampChanged). Gives the step this one interrupts (a pass
/// inside a launch's message box), for EndPassStep.
PassStep BeginPassStep(std::size_t row);

/// Ends the step that BeginPassStep began; outer is what it gave.
void EndPassStep(const PassStep& outer);

/// Whether every record agrees with its entry in walk order (path, stamp, first answer) and
/// the copy holds no more records than the list has entries; for checks in debug builds.
bool PassCopyAgreesWithList();
