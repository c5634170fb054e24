// The last ShellExecute request, recorded through the shell hook.
#include "platform/testing/shell_test_seam.h"

#include "platform/shell/launch_store.h"
#include "platform/shell/launch_tracking.h"
#include "platform/shell/shell_hook.h"
#include "platform/testing/seam_parts.h"

namespace {

LaunchRecord lastLaunch;

std::string TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

void LaunchRequested(const char* file, const char* parameters, const char* directory,
                     int showState) {
    lastLaunch.file = TextOrEmpty(file);
    lastLaunch.parameters = TextOrEmpty(parameters);
    lastLaunch.directory = TextOrEmpty(directory);
    lastLaunch.showState = showState;
    lastLaunch.result = 0;
    ++lastLaunch.count;
}

void LaunchFinished(std::uintptr_t result) {
    lastLaunch.result = result;
}

const ShellHook kShellHook{LaunchRequested, LaunchFinished};

}  // namespace

void ResetShellSeam() {
    InstalledShellHook = &kShellHook;
    lastLaunch = LaunchRecord{};
    ForgetLaunchRecords();
    SetLaunchRecording(LaunchRecording::On);
}

const LaunchRecord& LastLaunchRequest() {
    return lastLaunch;
}
