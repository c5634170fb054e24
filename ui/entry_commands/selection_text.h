// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Browse dialog's selection text: a directory word and the chosen names, by the word rule.

#include <string>

/// The number of names of a multiple selection text: its separating blanks, blanks inside a
/// quoted word not counted; 0 for an empty text and for a single full path.
int CountSelectedNames(const char* selection);
/// The path of the k-th (from 1) chosen file of a multiple selection text: its directory word,
/// '/' and its k-th name word (words by the command-line word rule).
std::string BuildSelectedPath(const char* selection, int k);
