// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a launch that the scan or Test Entry asks for does while the entry's last launch still
// runs: the entry's busy policy, decided from what runs and what waits alone. The decision
// changes nothing; LaunchUnderPolicy (scan/busy_launch.h) acts on it. It follows the scan's
// own step (DecideEntryStep, scan/entry_step.h) where that step launches.

#include "core/launch_options.h"

/// What is known of the entry's launches when a launch is asked for.
struct BusyState {
    bool lastLaunchRuns = false;  // the newest launch for its watched file still runs
    bool launchWaits = false;     // a queued launch, or the launch after a restart's stop, waits
};

/// What is done with the launch asked for.
enum class BusyStep {
    kLaunch,          // it starts now
    kQueue,           // nothing starts now; one launch waits for the running one's end (one
                      // that already waits stands for this change too)
    kStopThenLaunch,  // the running launch is stopped; once it has ended, it starts
    kJoinWaiting,     // the launch that already waits after a stop stands for this one
    kSkip,            // nothing starts, and the skip is recorded
};

/// The step for a launch asked for under the policy. Nothing runs and nothing waits: it
/// starts, whatever the policy. Start another: it starts. Queue: it queues. Restart: it joins
/// the launch waiting after a stop, else it stops the running one and then starts. Skip: a
/// running launch skips it; a queued or restarted launch waiting (left from another policy)
/// stands for it.
BusyStep DecideBusyStep(BusyPolicy policy, const BusyState& state);
