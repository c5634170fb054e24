// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A launch of an entry under its busy policy: what DecideBusyStep (scan/busy_step.h) gives is
// made here, with the launches that wait for a running one's end. A launch that waits names
// its entry by the watched path: when its turn comes, the entry that watches that path then is
// launched with the settings it has then, and nothing when no entry watches it any more.

#include <cstdint>
#include <string>

#include "platform/types.h"
#include "scan/busy_step.h"
#include "services/launches/launch_context.h"

struct WatchEntry;

/// Launches the entry for the context as its busy policy says, and gives the step made.
/// kLaunch: launched now (LaunchEntryFor). kQueue: once the running launch has ended, one
/// launch with reason "queued" and note "queued" for every change queued meanwhile, with the
/// stamp the entry has then and the previous stamp of the first change. kStopThenLaunch: the
/// running launch is stopped with the entry's grace (StopLaunch); once it has ended, the
/// launch starts, noted "restarted: stopped process N after 1.2 s". kJoinWaiting: the launch
/// that waits takes this context's stamp. kSkip: a skipped record (RecordSkippedLaunch).
/// Message boxes are owned by window.
BusyStep LaunchUnderPolicy(HWND window, const WatchEntry& entry, const LaunchContext& context);

/// True while a launch for the watched file at path waits: a queued one, or the one after a
/// restart's stop.
bool LaunchWaitsFor(const std::string& watchedPath);

/// Stops the launch id as a restart stops it (StopLaunch), with the grace of the entry that
/// watches its file (the default grace when none does); nothing starts after it.
void StopLaunchOfEntry(std::uint64_t id);
