// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test seam of the directory monitors: a test gives the notice the kernel would give for a
// path and ends the settle times itself, or moves their clock on, so that no test waits on the
// clock; and it can make directories count as past the kernel's watch limit.

#include <string>
#include <vector>

/// A notice for the path, as a monitor records one for a file it was told of.
void InjectFileNotice(const std::string& path);
/// A notice that the writer is done with the path (closed after writing, renamed into place).
void InjectFinishedFileNotice(const std::string& path);
/// What the kernel tells when its queue of notices overflowed: notices were lost.
void InjectNoticeQueueOverflow();
/// Moves the settle times' own clock of the tests on (it stands still otherwise, from 0 at
/// every reset), and the paths whose settle time ended by it settle.
void AdvanceSettleClock(int milliseconds);
/// Every path waiting for its settle time settles now; the program is told as by the clock.
void EndSettleTimes();
/// The paths whose notices wait for their settle time, in byte order.
std::vector<std::string> PathsWaitingForSettleTime();
/// From now on a watch for a directory is refused as past the watch limit (true) or asked of
/// the kernel as usual (false, after every reset).
void RefuseWatchesAsAtTheLimit(bool refuse);
