// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test seam of file look-ups: a piece of a test run just before the program looks a file
// up, such as a change to the file between two of the program's reads of it.

#include <functional>
#include <string>

/// Runs action once, just before the occurrence-th (from 1) look-up of the path from now on.
/// Several actions may wait for one path; each counts the look-ups from when it was given.
void BeforeFileLookUp(const std::string& path, int occurrence, std::function<void()> action);
/// The number of look-ups of the path since the last reset of the platform.
int FileLookUpsOf(const std::string& path);
