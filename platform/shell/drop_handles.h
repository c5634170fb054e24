// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drop handles: the files of one drop, held from the drop until DragFinish.

#include <map>
#include <string>
#include <vector>

#include "platform/types.h"

/// A new handle holding the paths in the drop's order; never 0.
HDROP MakeDropHandle(std::vector<std::string> paths);
/// The handles not yet released, each with its paths.
std::map<HDROP, std::vector<std::string>>& LiveDropHandles();
