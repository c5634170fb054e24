// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/busy_step.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DecideBusyStep, Table) {
    struct Case {
        BusyPolicy policy;
        bool runs;
        bool waits;
        BusyStep step;
    };
    using P = BusyPolicy;
    using S = BusyStep;
    const std::vector<Case> cases = {
        // Nothing runs and nothing waits: every policy launches.
        {P::kStartAnother, false, false, S::kLaunch},
        {P::kQueue, false, false, S::kLaunch},
        {P::kRestart, false, false, S::kLaunch},
        {P::kSkip, false, false, S::kLaunch},
        // The last launch runs.
        {P::kStartAnother, true, false, S::kLaunch},
        {P::kQueue, true, false, S::kQueue},
        {P::kRestart, true, false, S::kStopThenLaunch},
        {P::kSkip, true, false, S::kSkip},
        // A launch waits: a queue joins it, a restart's second change starts nothing twice.
        {P::kStartAnother, true, true, S::kLaunch},
        {P::kQueue, true, true, S::kQueue},
        {P::kRestart, true, true, S::kJoinWaiting},
        {P::kSkip, true, true, S::kJoinWaiting},
        // It has ended, and its waiting launch has not had its turn yet.
        {P::kQueue, false, true, S::kQueue},
        {P::kRestart, false, true, S::kJoinWaiting},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecideBusyStep(c.policy, {c.runs, c.waits}), c.step)
            << "policy " << static_cast<int>(c.policy) << ", runs " << c.runs << ", waits "
            << c.waits;
    }
}

}  // namespace
