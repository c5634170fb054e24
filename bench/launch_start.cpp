// From the pass that sees a watched file change to its command started, against starting the
// same command with a bare posix_spawn in the same run (goal: at most 1.5). The pass is the
// program's own over a list of one entry, so it begins where it sees the change; the command
// counts as started when ShellExecute has it running (the shell hook's finish). Each start is
// waited for before the next.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/watch_list_bench.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "core/watch_list.h"
#include "platform/shell/launch_records.h"
#include "platform/shell/shell_hook.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "scan/change_scan.h"
#include "store/preferences.h"
#include "ui/entry_commands.h"

namespace {

constexpr int kRounds = 101;
constexpr int kWarmUps = 3;
constexpr double kGoal = 1.5;
constexpr std::int64_t kFirstTime = 1'500'000'000;
constexpr const char* kCommand = "/bin/true";

using Clock = std::chrono::steady_clock;
Clock::time_point startedAt;

void NoteRequest(const char*, const char*, const char*, int) {}
void NoteStarted(std::uintptr_t) {
    startedAt = Clock::now();
}
bool KeepRecords() {
    return true;  // as the program does
}
const ShellHook timingHook{NoteRequest, NoteStarted, KeepRecords};

// The loop runs until the last launch has ended and been reaped.
void WaitForTheLaunchToEnd() {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        RunUntilIdle();
        const std::vector<ProgramLaunch> launches = LaunchRecordsNewestFirst();
        if (!launches.empty() && launches.front().outcome != LaunchOutcome::Running) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::fprintf(stderr, "the command did not end\n");
    std::exit(1);
}

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

double PassToStart(const std::string& path, int round) {
    SetModifiedTime(path, kFirstTime + 60 * (round + 1));
    startedAt = {};
    const Clock::time_point passStart = Clock::now();
    ScanWatchList(MainWindow, FALSE);
    if (startedAt == Clock::time_point{}) {
        std::fprintf(stderr, "the pass started nothing\n");
        std::exit(1);
    }
    const double seconds = SecondsBetween(passStart, startedAt);
    WaitForTheLaunchToEnd();
    return seconds;
}

double BareSpawn() {
    char* arguments[] = {const_cast<char*>(kCommand), nullptr};
    pid_t child = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&child, kCommand, nullptr, nullptr, arguments, environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    const double seconds = SecondsBetween(start, Clock::now());
    waitpid(child, nullptr, 0);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string configHome = StartWithOwnConfigHome(argc, argv, "ondrel-bench-config-XXXXXX");
    MakeProgramWindows("OndrelLaunchStartBench");
    AssociationWarningOn = 0;
    InstalledShellHook = &timingHook;
    const std::string folder = MakeTemporaryDirectory("ondrel-bench-launch-XXXXXX");
    const std::string path = MakeWatchedFiles(folder, 1, "watched")[0];
    SetModifiedTime(path, kFirstTime);
    auto* entry = new WatchEntry;
    InitEntry(*entry, path);
    CopyToField(entry->commandLine, kCommand);
    CopyToField(entry->workDir, folder);
    WatchList = new WatchGroup{nullptr, entry};
    SendMessage(EntryListBox, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));

    std::vector<double> passTimes;
    std::vector<double> spawnTimes;
    for (int round = 0; round < kWarmUps + kRounds; ++round) {
        const double pass = PassToStart(path, round);
        const double spawn = BareSpawn();
        if (round >= kWarmUps) {
            passTimes.push_back(pass);
            spawnTimes.push_back(spawn);
        }
    }
    const double pass = Median(passTimes);
    const double spawn = Median(spawnTimes);
    const double ratio = pass / spawn;
    std::printf("Pass that sees a change to %s started (median of %d)\n", kCommand, kRounds);
    std::printf(
        "  pass to started %.3f ms; bare posix_spawn %.3f ms; ratio %.2f (goal <= %.1f: %s)\n",
        pass * 1e3, spawn * 1e3, ratio, kGoal, ratio <= kGoal ? "met" : "NOT met");
    InstalledShellHook = nullptr;
    FreeGroupChain(WatchList, FALSE);
    WatchList = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::remove_all(configHome, ignored);
    return 0;
}
