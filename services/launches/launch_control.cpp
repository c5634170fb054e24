#include "services/launches/launch_control.h"

#include "services/launches/launch_records.h"

// Until the process groups are watched, no launch is seen to run: every policy starts another.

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
}

std::uint64_t RunningLaunchOf(const std::string& /*watchedPath*/) {
    return 0;
}

void WhenLaunchEnds(std::uint64_t /*id*/, LaunchEndHandler handler, void* data) {
    handler(data);
}

void StopLaunch(std::uint64_t /*id*/, unsigned /*graceSeconds*/, LaunchEndHandler handler,
                void* data) {
    handler(data);
}

void RecordSkippedLaunch(const std::string& /*watchedPath*/) {}
