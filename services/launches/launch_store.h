// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The launch records themselves, for the shell services that make and change them.

#include <cstdint>
#include <deque>
#include <string>

#include "services/launches/launch_records.h"

/// The records of the last 100 launches (and of older ones still running), oldest first.
std::deque<ProgramLaunch>& LaunchStore();

/// Adds a record with the next id and gives it; the oldest ended records beyond the kept
/// number go, their output files with them.
ProgramLaunch& AddLaunchRecord(ProgramLaunch launch);

/// The record with that id, or null.
ProgramLaunch* FindLaunchRecord(std::uint64_t id);

/// Posts the change notice for the record, when one was asked for.
void PostLaunchChange(std::uint64_t id);
