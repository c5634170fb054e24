// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tooltip of a row of the entry list.

#include <string>

/// The whole list line of the entry in row, its command line, and its last launch in this
/// run with how it went and what its busy policy did ("started 08:04:23, running (queued)",
/// "08:04:25, skipped: still running"; or "Not launched since Ondrel started"); with Instant
/// Reaction on, also the last look at its file and, last, how it is watched and why
/// ("watched instantly", "watched every 60 s: on a network mount", scan/entry_watch_state.h).
/// "" for no such row.
std::string EntryRowTip(int row);
