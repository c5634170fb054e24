// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/busy_step.h"

BusyStep DecideBusyStep(BusyPolicy policy, const BusyState& state) {
    if (!state.lastLaunchRuns && !state.launchWaits) {
        return BusyStep::kLaunch;
    }
    switch (policy) {
        case BusyPolicy::kStartAnother:
            return BusyStep::kLaunch;
        case BusyPolicy::kQueue:
            return BusyStep::kQueue;
        case BusyPolicy::kRestart:
            return state.launchWaits ? BusyStep::kJoinWaiting : BusyStep::kStopThenLaunch;
        case BusyPolicy::kSkip:
            return state.launchWaits ? BusyStep::kJoinWaiting : BusyStep::kSkip;
    }
    return BusyStep::kLaunch;
}
