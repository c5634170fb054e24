// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Many look-ups of files on local disks at once, as a long list's first stamps need: spread
// over a few threads, each path looked up where it lies, with no deadline (a local disk
// answers). A short list is looked up on the calling thread, where threads would cost more
// than they save.

#include <cstddef>

#include "services/watching/batch_stat.h"

/// From how many look-ups on, a thread of their own takes a share of them.
constexpr std::size_t kLocalLookUpsPerThread = 4096;

/// Looks up every path as LookUpFile does; each look-up is Answered with LookUpFile's code and
/// what it found. The paths need to stay valid during the call only.
void LookUpLocalFiles(BatchedLookUp* lookUps, std::size_t count);
