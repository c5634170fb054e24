#include "services/launches/launch_context.h"

#include "services/launches/launch_records.h"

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
    return "changed";
}

void SetNextLaunchContext(const LaunchContext& context) {
    SetNextLaunchWatchedPath(context.watchedPath);
    SetNextLaunchPolicyNote(context.policyNote);
}
