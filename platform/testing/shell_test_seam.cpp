#include "platform/testing/shell_test_seam.h"

namespace {

LaunchRecord lastLaunch;

std::string TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

const LaunchRecord& LastLaunchRequest() {
    return lastLaunch;
}

void RecordLaunchRequest(const char* file, const char* parameters, const char* directory,
                         int showState) {
    lastLaunch.file = TextOrEmpty(file);
    lastLaunch.parameters = TextOrEmpty(parameters);
    lastLaunch.directory = TextOrEmpty(directory);
    lastLaunch.showState = showState;
    lastLaunch.result = 0;
    ++lastLaunch.count;
}

void RecordLaunchResult(std::uintptr_t result) {
    lastLaunch.result = result;
}
