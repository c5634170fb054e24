#pragma once
// Drop handles: the files of one drop, held from the drop until DragFinish.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/types.h"

/// A new handle holding the paths in the drop's order; never 0.
HDROP MakeDropHandle(std::vector<std::string> paths);
/// The number of handles not yet released.
std::size_t LiveDropHandles();
