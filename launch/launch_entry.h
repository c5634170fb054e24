// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Launching an entry's command line through the shell. A launch changes nothing: not the
// entry, not the list box, not the profile file.

#include <string>
#include <vector>

#include "platform/types.h"
#include "services/launches/launch_context.h"

struct WatchEntry;

/// Starts the entry's command line in its working directory, its failures reported in message
/// boxes owned by the window. With the association warning on, a command line for which no
/// application is known is only reported, not started.
void LaunchEntry(HWND window, const WatchEntry& entry);

/// As LaunchEntry, for what the context names: the launch's record and its command are told so.
void LaunchEntryFor(HWND window, const WatchEntry& entry, const LaunchContext& context);

/// Starts program (may be empty) with the arguments, each passed as one, in the entry's working
/// directory, with the show state of its run mode and Background switch, under the wait cursor;
/// a failure is shown in the "Error" box. Called by LaunchEntryFor only.
void ExecuteEntry(HWND window, const WatchEntry& entry, const LaunchContext& context,
                  const std::string& program, const std::vector<std::string>& arguments);
