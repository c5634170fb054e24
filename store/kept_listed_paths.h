// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths that "FILES" lists but that cannot be entries (longer than an entry's field, with a
// blank and a double quote, or with a zero byte, as only a hand edit leaves them). They are not
// watched, but they stay in the file: "FILES" is rewritten from the watch list whenever the list
// changes, and without this record the rewrite would drop them.

#include <string>
#include <vector>

/// The paths in the order in which "FILES" listed them; SaveFileList writes them after the
/// paths of the entries. Filled by the start-up load.
extern std::vector<std::string> KeptListedPaths;

/// Drops the kept paths and those that another running copy listed, and deletes their
/// sections (Remove All Files).
void ForgetKeptListedPaths();
