// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Releasing groups and their entries, with or without their profile sections.

#include "platform/types.h"

struct WatchGroup;

/// Releases the group, every group after it and all their entries; with deleteSections each
/// entry's profile section is deleted just before the entry is released.
void FreeGroupChain(WatchGroup* group, BOOL deleteSections);
