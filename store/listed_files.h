// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The paths that section "FILES" lists, as the start-up load reads them.

#include <string>
#include <vector>

/// The values of keys "0", "1", ... of "FILES", each read whole, up to the first missing or
/// empty key: a gap ends the list.
std::vector<std::string> ReadListedFiles();
