// SPDX-License-Identifier: GPL-3.0-or-later
// The last ShellExecute request, recorded through the shell hook.
#include "platform/testing/shell_test_seam.h"

#include "platform/shell/shell_hook.h"
#include "platform/testing/seam_parts.h"
#include "services/launches/launch_records.h"
#include "services/launches/launch_store.h"
#include "services/launches/launch_tracking.h"

namespace {

LaunchRecord lastLaunch;
bool recordsOn = true;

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

bool RecordsLaunches() {
    return recordsOn;
}

const ShellHook kShellHook{LaunchRequested, LaunchFinished, RecordsLaunches};

// The records of earlier tests go; the ids go on counting, so that a late exit of an earlier
// test's child finds no record of this one.
void ForgetLaunchRecords() {
    LaunchStore().clear();
    SetNextLaunchWatchedPath("");
    NotifyLaunchChanges(nullptr, 0);
}

}  // namespace

void ResetShellSeam() {
    InstalledShellHook = &kShellHook;
    TrackShellStarts();
    lastLaunch = LaunchRecord{};
    recordsOn = true;
    ForgetLaunchRecords();
}

void RecordLaunches(bool on) {
    InstalledShellHook = &kShellHook;
    recordsOn = on;
}

const LaunchRecord& LastLaunchRequest() {
    return lastLaunch;
}
