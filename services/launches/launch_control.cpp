// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/launches/launch_control.h"

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <list>
#include <vector>

#include "services/launches/launch_log.h"
#include "services/launches/launch_records.h"
#include "services/launches/launch_store.h"
#include "services/launches/launch_texts.h"
#include "services/launches/loop_repeat.h"

namespace {

using Clock = std::chrono::steady_clock;

// How often the launches waited for are looked at. An end is seen in the record once the
// child watch has reaped the child; a stop's grace is counted from here too.
constexpr unsigned kLookMilliseconds = 20;

struct EndWait {
    std::uint64_t id = 0;
    LaunchEndHandler handler = nullptr;
    void* data = nullptr;
};

// A negative tookSeconds marks a stop that still waits. Once the end is seen it holds the seconds
// since asked, and the entry stays for RestartNote.
struct Stop {
    std::uint64_t id = 0;
    int processId = 0;
    Clock::time_point asked;
    Clock::duration grace{};
    bool killed = false;
    double tookSeconds = -1;  // once it has ended
};

std::vector<EndWait> waits;
std::list<Stop> stops;  // the stops of this run that are waiting or have ended, newest last
// True from StartLooking until a look finds nothing left to wait for, so that a second repeat is
// not begun beside the first.
bool looking = false;

constexpr std::size_t kStopsKept = 100;

// An id without a record counts as ended, so a wait for it finishes instead of being looked at
// forever.
bool HasEnded(std::uint64_t id) {
    const ProgramLaunch* launch = LaunchRecordById(id);
    return launch == nullptr || launch->outcome != LaunchOutcome::Running;
}

Stop* StopOf(std::uint64_t id) {
    for (Stop& stop : stops) {
        if (stop.id == id) {
            return &stop;
        }
    }
    return nullptr;
}

// The group first, so that whatever the command started is reached; a launch made before
// launches had groups of their own is reached by its process alone.
void SignalLaunch(int processId, int signal) {
    // A negative process id addresses the whole group. Only ESRCH, no such group, leads to the
    // single process.
    if (kill(-processId, signal) != 0 && errno == ESRCH) {
        kill(processId, signal);
    }
}

void KillThoseOverTheirGrace(Clock::time_point now) {
    for (Stop& stop : stops) {
        // A launch that has ended is left out because its process id may belong to another process
        // by now. With a grace of 0 the SIGKILL goes out at the first look after the SIGTERM.
        if (stop.tookSeconds < 0 && !stop.killed && now - stop.asked >= stop.grace &&
            !HasEnded(stop.id)) {
            SignalLaunch(stop.processId, SIGKILL);
            stop.killed = true;
        }
    }
}

void NoteStopsEnded(Clock::time_point now) {
    for (Stop& stop : stops) {
        if (stop.tookSeconds < 0 && HasEnded(stop.id)) {
            stop.tookSeconds = std::chrono::duration<double>(now - stop.asked).count();
        }
    }
    // Only the front is dropped, and only once it has ended: an old stop that still waits keeps
    // those behind it, even beyond 100.
    while (stops.size() > kStopsKept && stops.front().tookSeconds >= 0) {
        stops.pop_front();
    }
}

bool AnyStopWaits() {
    for (const Stop& stop : stops) {
        if (stop.tookSeconds < 0) {
            return true;
        }
    }
    return false;
}

// The handlers of the launches that have ended, each once; a handler may wait anew.
void CallEndedHandlers() {
    // Moved out of waits before any handler runs, since a handler that calls WhenLaunchEnds adds
    // to waits and would invalidate the iterator.
    std::vector<EndWait> ended;
    for (auto wait = waits.begin(); wait != waits.end();) {
        if (HasEnded(wait->id)) {
            ended.push_back(*wait);
            wait = waits.erase(wait);
        } else {
            ++wait;
        }
    }
    for (const EndWait& wait : ended) {
        wait.handler(wait.data);
    }
}

// The order matters: the time a stop took is noted before the handlers run, so RestartNote can
// already give it to them. looking stays true while they run and is worked out afterwards, so a
// wait added by a handler joins this repeat.
bool LookAtLaunches() {
    const Clock::time_point now = Clock::now();
    KillThoseOverTheirGrace(now);
    NoteStopsEnded(now);
    CallEndedHandlers();
    looking = !waits.empty() || AnyStopWaits();
    return looking;
}

void StartLooking() {
    if (!looking) {
        looking = true;
        RepeatFromLoop(kLookMilliseconds, LookAtLaunches);
    }
}

}  // namespace

std::uint64_t RunningLaunchOf(const std::string& watchedPath) {
    const std::deque<ProgramLaunch>& records = LaunchStore();
    // From the back, where the newest records are. One without a process id is passed over, as
    // there is nothing to signal.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (record->watchedPath == watchedPath && record->outcome == LaunchOutcome::Running &&
            record->processId > 0) {
            return record->id;
        }
    }
    return 0;
}

void WhenLaunchEnds(std::uint64_t id, LaunchEndHandler handler, void* data) {
    waits.push_back({id, handler, data});
    StartLooking();
}

void StopLaunch(std::uint64_t id, unsigned graceSeconds, LaunchEndHandler handler, void* data) {
    const ProgramLaunch* launch = LaunchRecordById(id);
    // The process id must be above 0, because kill with 0 would signal our own process group. A
    // launch that already has a stop keeps its first grace, whatever a later call asks for.
    if (launch != nullptr && launch->outcome == LaunchOutcome::Running && launch->processId > 0 &&
        StopOf(id) == nullptr) {
        // A grace of 900 becomes 600, one of 5 stays 5.
        const unsigned grace =
            graceSeconds > kMostStopGraceSeconds ? kMostStopGraceSeconds : graceSeconds;
        stops.push_back({id, launch->processId, Clock::now(), std::chrono::seconds(grace)});
        SignalLaunch(launch->processId, SIGTERM);
        AppendLaunchLog(DateTimeText(std::time(nullptr)) + " stopping: " + launch->watchedPath +
                        " (process " + std::to_string(launch->processId) +
                        ", SIGTERM, SIGKILL after " + std::to_string(grace) + " s)\n");
    }
    // Reached also when nothing was signalled, so the handler is called for a launch that has
    // ended or is unknown.
    WhenLaunchEnds(id, handler, data);
}

bool LaunchIsBeingStopped(std::uint64_t id) {
    const Stop* stop = StopOf(id);
    return stop != nullptr && stop->tookSeconds < 0;
}

std::string RestartNote(std::uint64_t stoppedId) {
    const Stop* stop = StopOf(stoppedId);
    // Also the answer when the stop has been dropped from the kept ones.
    if (stop == nullptr || stop->tookSeconds < 0) {
        return "restarted";
    }
    char seconds[32] = "";
    // 1.24 seconds gives "1.2".
    std::snprintf(seconds, sizeof seconds, "%.1f", stop->tookSeconds);
    return "restarted: stopped process " + std::to_string(stop->processId) + " after " + seconds +
           " s";
}

void RecordSkippedLaunch(const std::string& watchedPath) {
    ProgramLaunch launch;
    launch.startTime = std::time(nullptr);
    launch.endTime = launch.startTime;
    launch.watchedPath = watchedPath;
    launch.outcome = LaunchOutcome::Skipped;
    launch.policyNote = kSkippedLaunchNote;
    ProgramLaunch& record = AddLaunchRecord(std::move(launch));
    const std::string problem = AppendLaunchLog(DateTimeText(std::time(nullptr)) + " " +
                                                kSkippedLaunchNote + ": " + watchedPath + "\n");
    if (!problem.empty()) {
        // Set on the stored record before the change is posted, so that whoever reads it on that
        // news finds the problem there.
        record.notRecorded = "launch history: " + problem;
    }
    PostLaunchChange(record.id);
}
