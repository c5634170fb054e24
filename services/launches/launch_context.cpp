// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/launches/launch_context.h"

#include <utility>

const char* LaunchReasonText(LaunchReason reason) {
    switch (reason) {
        case LaunchReason::kChanged:
            return "changed";
        case LaunchReason::kAppeared:
            return "appeared";
        case LaunchReason::kStartUp:
            return "startup";
        case LaunchReason::kTest:
            return "test";
        case LaunchReason::kQueued:
            return "queued";
    }
    // Reached only by a value outside the enumerators. It then reads as the default reason does.
    return "changed";
}

namespace {

// The one slot that setting and taking share: a second set before a take replaces the first.
LaunchContext& NextContext() {
    static LaunchContext next;
    return next;
}

}  // namespace

void SetNextLaunchContext(const LaunchContext& context) {
    NextContext() = context;
}

LaunchContext TakeNextLaunchContext() {
    // The exchange leaves a default context behind, so a launch with none set for it does not
    // inherit the file and stamps of the one before.
    return std::exchange(NextContext(), LaunchContext{});
}

std::vector<std::string> LaunchEnvironment(const LaunchContext& context) {
    return {
        "ONDREL_FILE=" + context.watchedPath,
        "ONDREL_STAMP=" + context.stamp,
        "ONDREL_PREVIOUS_STAMP=" + context.previousStamp,
        std::string("ONDREL_REASON=") + LaunchReasonText(context.reason),
    };
}
