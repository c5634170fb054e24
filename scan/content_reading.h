// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a watched file's content for its fingerprint, for "only when the content changed".

#include "services/watching/content_digest.h"

struct WatchEntry;

/// How long a read for a fingerprint waits at most: as long as a pass waits for a slow mount.
int ContentReadDeadline();

/// Reads the whole file of the entry for its fingerprint (DigestFileContent), waiting at most
/// ContentReadDeadline() with the windows kept drawn.
DigestReading ReadContentOf(const WatchEntry& entry);
