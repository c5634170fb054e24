// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One entry's step of the change scan, apart from the walk, so that a pass and a check of a
// single path make the same step: decided by DecideEntryStep (scan/entry_step.h), then acted
// on here.

#include "platform/types.h"
#include "scan/entry_reading.h"
#include "scan/entry_step.h"

struct WatchEntry;

/// Reads the entry's file now (ReadStampOf), against the stamp the entry holds.
EntryReading ReadEntryFile(const WatchEntry& entry);

/// Makes the step that DecideEntryStep gives for the entry and a fresh reading of its file.
/// Taking a change: the entry takes a second reading as its stamp; with its content switch on,
/// its file is read and DecideContentStep (scan/content_step.h) says whether the content
/// changed; its section is saved (with the fingerprint held, or without one the file could not
/// give) and, but for the same content, its command line is launched under its busy policy
/// (LaunchUnderPolicy, for the reason "startup" in the start-up pass, else "appeared" after the
/// zero stamp, else "changed"; a content not read is noted), then its row is rewritten; marking
/// a file vanished: the
/// second reading (the zero stamp, or the file's stamp should it be back already), saved, the
/// row rewritten, nothing launched. A file that does not answer at the second reading leaves
/// the entry as it was (the row of a change is rewritten all the same). Taking a first answer:
/// the stamp is the reading, the entry no longer awaits its answer, and its row is rewritten.
/// True when the command line was launched now.
bool CheckEntry(HWND mainWindow, PassKind pass, WatchEntry& entry, int row,
                const EntryReading& reading, ChangeRule rule = ChangeRule::kStampText);
