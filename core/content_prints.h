// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The content fingerprint each entry with "only when the content changed" holds in memory: of
// the content it last launched for, or the one its section kept. Each entry holds its own,
// also two entries of one path, whose section is one: each launches for a change of its own.
// Only entries that have one take room, so a list that never uses the switch pays nothing.

#include "services/watching/content_digest.h"

struct WatchEntry;

/// The fingerprint the entry holds, or null when it holds none. Valid until the next call
/// below for the entry.
const ContentDigest* HeldContentPrint(const WatchEntry& entry);

/// The entry holds the fingerprint, in place of the one it held.
void HoldContentPrint(const WatchEntry& entry, const ContentDigest& print);

/// The entry holds no fingerprint any more. Called for an entry before it is freed, and when
/// its path changes.
void DropContentPrint(const WatchEntry& entry);
