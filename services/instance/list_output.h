// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A later start's --list written where it was asked for.

#include <string>

/// Writes the listing (a header line, then one line per entry) to standard output, the header
/// only when standard output is a terminal, so that a script reads the entries alone. False
/// when standard output could not take it all.
bool WriteListing(const std::string& listing);
