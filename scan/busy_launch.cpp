// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/busy_launch.h"

#include <list>
#include <string>

#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "core/watch_list.h"
#include "launch/launch_entry.h"
#include "services/launches/launch_control.h"
#include "services/launches/launch_records.h"

namespace {

constexpr const char* kQueuedNote = "queued";

// A launch that waits for the end of a running one (queued), or of its stop (restart).
struct WaitingLaunch {
    HWND window = nullptr;
    LaunchContext context;
    std::uint64_t waitedFor = 0;
    bool afterStop = false;
};

// Each a handler's data until its turn comes: the addresses stay put.
std::list<WaitingLaunch> waiting;

WaitingLaunch* WaitingFor(const std::string& path) {
    for (WaitingLaunch& launch : waiting) {
        if (launch.context.watchedPath == path) {
            return &launch;
        }
    }
    return nullptr;
}

const WatchEntry* EntryWatching(const std::string& path) {
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        if (FieldText(walk.entry->watchedPath) == path) {
            return walk.entry;
        }
    }
    return nullptr;
}

void LaunchWhenItsTurnComes(void* data) {
    auto* turn = static_cast<WaitingLaunch*>(data);
    const HWND window = turn->window;
    LaunchContext context = turn->context;
    if (turn->afterStop) {
        context.policyNote = RestartNote(turn->waitedFor);
    } else {
        context.reason = LaunchReason::kQueued;
        context.policyNote = kQueuedNote;
    }
    // Gone from the waiting ones before the launch, which may run a message box's loop.
    waiting.remove_if([turn](const WaitingLaunch& launch) { return &launch == turn; });
    const WatchEntry* entry = EntryWatching(context.watchedPath);
    if (entry == nullptr) {
        return;
    }
    context.stamp = FormatStampText(*entry);
    LaunchEntryFor(window, *entry, context);
}

WaitingLaunch& AddWaiting(HWND window, const LaunchContext& context, std::uint64_t waitedFor,
                          bool afterStop) {
    waiting.push_back({window, context, waitedFor, afterStop});
    return waiting.back();
}

void StopEnded(void* /*data*/) {}

}  // namespace

BusyStep LaunchUnderPolicy(HWND window, const WatchEntry& entry, const LaunchContext& context) {
    const std::uint64_t running = RunningLaunchOf(context.watchedPath);
    WaitingLaunch* waits = WaitingFor(context.watchedPath);
    const BusyStep step = DecideBusyStep(entry.busy, {running != 0, waits != nullptr});
    switch (step) {
        case BusyStep::kLaunch:
            LaunchEntryFor(window, entry, context);
            break;
        case BusyStep::kQueue:
        case BusyStep::kJoinWaiting:
            if (waits != nullptr) {
                waits->context.stamp = context.stamp;
            } else {
                WhenLaunchEnds(running, LaunchWhenItsTurnComes,
                               &AddWaiting(window, context, running, false));
            }
            break;
        case BusyStep::kStopThenLaunch:
            StopLaunch(running, entry.graceSeconds, LaunchWhenItsTurnComes,
                       &AddWaiting(window, context, running, true));
            break;
        case BusyStep::kSkip:
            RecordSkippedLaunch(context.watchedPath);
            break;
    }
    return step;
}

bool LaunchWaitsFor(const std::string& watchedPath) {
    return WaitingFor(watchedPath) != nullptr;
}

void StopLaunchOfEntry(std::uint64_t id) {
    const ProgramLaunch* launch = LaunchRecordById(id);
    const WatchEntry* entry = launch != nullptr ? EntryWatching(launch->watchedPath) : nullptr;
    StopLaunch(id, entry != nullptr ? entry->graceSeconds : kDefaultGraceSeconds, StopEnded,
               nullptr);
}
