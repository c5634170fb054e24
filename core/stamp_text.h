// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two texts made from an entry's stamp: the stamp text that tells changes apart and the
// line that shows the entry in the main window's list box.

#include <string>

#include "core/watch_entry.h"

/// The stamp's local date and time as MM/DD/YYYY HH:MM:SS (19 characters for a four-digit
/// year); the zero stamp is formatted like any other. Sizes never show, so two stamps that
/// differ only in size give the same text.
std::string FormatStampText(const WatchEntry& entry);

/// The entry's row: "  MM/DD/YYYY     HH:MM:SS     File: " and the watched path, or for the
/// zero stamp "  File Does Not Exist         File: " and the path, or for an entry whose file
/// has not answered yet "  Not Answering               File: " and the path. "File: " begins
/// at the 31st character in all, so the paths of all rows line up.
std::string FormatListLine(const WatchEntry& entry);
