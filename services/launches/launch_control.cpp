#include "services/launches/launch_control.h"

#include "services/launches/launch_records.h"

// Until the process groups are watched, no launch is seen to run: every policy starts another.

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
