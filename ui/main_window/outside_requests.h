// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window answering what a later start asks of it from the command line.

#include <string>
#include <vector>

#include "platform/types.h"
#include "services/instance/instance_server.h"

/// Answers the request in its answer field:
/// - "add": the paths that an entry watches already are left out and named in the report; the
///   others are dropped on the window (DropFilesWhenReady) as before. Drops from a file manager
///   keep adding a second entry for a path.
/// - "window": as "add", and the window is shown in front; of a copy without a window it answers
///   kAnswerHandingOver, with the report "unit" and a zero byte when the user unit
///   (kUserUnitName) runs, says so on standard error and closes the window as Exit does, so
///   that the asking start watches in its place.
/// - "list": kAnswerDone and EntryListing.
/// - "remove": RemoveEntriesOfPath for each path; the report names the paths no entry watched.
/// - "quit": closes the window as Exit does.
/// The report's paths are each ended by a zero byte.
void AnswerOutsideRequest(HWND mainWindow, OutsideRequest& request);

/// The start's own FILEs, for a copy that runs with them: at delivery, each path that an entry
/// watches already is left out and said on standard error ("ondrel: FILE is already watched"),
/// and each other that names no file is said to be launched when it appears (SayIfNotThereYet).
/// A DropFilter.
std::vector<std::string> LeaveOutWatchedFiles(std::vector<std::string> files);

/// Says on standard error that the file, which is to be watched, does not exist yet and will be
/// launched when it appears; says nothing of a file that is there.
void SayIfNotThereYet(const std::string& file);
