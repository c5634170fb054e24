// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A later start reaching the copy that runs on the same profile.

#include <string>
#include <vector>

#include "services/instance/instance_address.h"
#include "services/instance/instance_protocol.h"

enum class HandOffResult {
    Done,         // the running copy took the request
    NoWindow,     // the running copy has no window to show
    HandingOver,  // the running copy has no window and ends, for the asking start to watch
    NoCopy,       // no copy listens on the address
    Failed,       // the address or the copy could not be used; problem says why
};

struct HandOff {
    HandOffResult result = HandOffResult::Failed;
    std::string problem;  // one line, for Failed
    std::string report;   // what followed "done" (kListWord's lines, the paths watched already)
};

/// Sends the request (kShowWord, kPauseWord, kResumeWord, kListWord, kQuitWord, or kAddWord,
/// kWindowWord or kRemoveWord with absolute paths) to the
/// copy that listens on the address and waits at most the milliseconds given in all
/// (connecting, sending and the one-line answer). A socket held by another user is refused. Needs
/// no application object. The files of an "add" whose request would reach kLongestRequest go in
/// parts, each a request of its own under it (so a drop of its own, the parts sent so that the
/// list shows the files in their order as one drop); a part after the first, which the copy
/// reads once it has added the one before, waits up to 30 seconds. When a part fails after
/// others were taken, the result is Failed and the problem says how many files were added.
HandOff HandToRunningCopy(const InstanceAddress& address, const std::string& action,
                          const std::vector<std::string>& files,
                          int milliseconds = kAnswerDeadlineMilliseconds);
