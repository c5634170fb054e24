// SPDX-License-Identifier: GPL-3.0-or-later
// From the pass that sees a watched file change to its command started, against starting the
// same command with a bare posix_spawn in the same run (goal: at most 1.5). The pass is the
// program's own over a list of one entry, so it begins where it sees the change. The command,
// date, prints the time at which it runs: that is when it started. Also printed: the same
// ratio up to the moment the start returns (ShellExecute's, as the shell hook sees it, against
// posix_spawn's), which leaves out the program's own loading. Each start is waited for before
// the next.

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
#include "platform/shell/shell_hook.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "scan/change_scan.h"
#include "services/launches/launch_records.h"
#include "store/preferences.h"
#include "ui/entry_commands/free_group_chain.h"

namespace {

constexpr int kRounds = 101;
constexpr int kWarmUps = 3;
constexpr double kGoal = 1.5;
constexpr std::int64_t kFirstTime = 1'500'000'000;
constexpr const char* kProgram = "/bin/date";
constexpr const char* kClockWord = "+%s%N";  // the wall clock in nanoseconds

// The wall clock, as date reads it.
using Clock = std::chrono::system_clock;
Clock::time_point returnedAt;

void NoteRequest(const char*, const char*, const char*, int) {}
void NoteReturn(std::uintptr_t) {
    returnedAt = Clock::now();
}
bool KeepRecords() {
    return true;  // as the program does
}
const ShellHook timingHook{NoteRequest, NoteReturn, KeepRecords};

// Seconds from the start of a start to its return and to the command running.
struct StartTimes {
    double returned = 0;
    double running = 0;
};

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The time that date printed.
Clock::time_point PrintedTime(const std::string& output) {
    const long long nanoseconds = std::atoll(output.c_str());
    if (nanoseconds <= 0) {
        std::fprintf(stderr, "date printed no time: \"%s\"\n", output.c_str());
        std::exit(1);
    }
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanoseconds)));
}

// The loop runs until the last launch has ended and been reaped; gives what it printed.
std::string WaitForTheLaunchToEnd() {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        RunUntilIdle();
        const std::vector<ProgramLaunch> launches = LaunchRecordsNewestFirst();
        if (!launches.empty() && launches.front().outcome != LaunchOutcome::Running) {
            return launches.front().outputTail;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::fprintf(stderr, "the command did not end\n");
    std::exit(1);
}

StartTimes PassToStart(const std::string& path, int round) {
    SetModifiedTime(path, kFirstTime + 60 * (round + 1));
    returnedAt = {};
    const Clock::time_point passStart = Clock::now();
    ScanWatchList(MainWindow, FALSE);
    if (returnedAt == Clock::time_point{}) {
        std::fprintf(stderr, "the pass started nothing\n");
        std::exit(1);
    }
    const Clock::time_point running = PrintedTime(WaitForTheLaunchToEnd());
    return {SecondsBetween(passStart, returnedAt), SecondsBetween(passStart, running)};
}

StartTimes BareSpawn() {
    int output[2];
    if (pipe(output) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    char* arguments[] = {const_cast<char*>(kProgram), const_cast<char*>(kClockWord), nullptr};
    pid_t child = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&child, kProgram, &actions, nullptr, arguments, environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    const Clock::time_point returned = Clock::now();
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    waitpid(child, nullptr, 0);
    char printed[64] = {};
    [[maybe_unused]] const ssize_t got = read(output[0], printed, sizeof printed - 1);
    close(output[0]);
    return {SecondsBetween(start, returned), SecondsBetween(start, PrintedTime(printed))};
}

void PrintRatio(const char* what, const std::vector<double>& pass, const std::vector<double>& spawn,
                bool withGoal) {
    const double ratio = Median(pass) / Median(spawn);
    std::printf("  %s: pass %.3f ms, bare posix_spawn %.3f ms; ratio %.2f", what,
                Median(pass) * 1e3, Median(spawn) * 1e3, ratio);
    if (withGoal) {
        std::printf(" (goal <= %.1f: %s)", kGoal, ratio <= kGoal ? "met" : "NOT met");
    }
    std::printf("\n");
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
    CopyToField(entry->commandLine, std::string(kProgram) + " " + kClockWord);
    CopyToField(entry->workDir, folder);
    WatchList = new WatchGroup{nullptr, entry};
    SendMessage(EntryListBox, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));

    std::vector<double> passRunning;
    std::vector<double> spawnRunning;
    std::vector<double> passReturned;
    std::vector<double> spawnReturned;
    for (int round = 0; round < kWarmUps + kRounds; ++round) {
        const StartTimes pass = PassToStart(path, round);
        const StartTimes spawn = BareSpawn();
        if (round >= kWarmUps) {
            passRunning.push_back(pass.running);
            spawnRunning.push_back(spawn.running);
            passReturned.push_back(pass.returned);
            spawnReturned.push_back(spawn.returned);
        }
    }
    std::printf("Pass that sees a change to %s %s started (median of %d)\n", kProgram, kClockWord,
                kRounds);
    PrintRatio("to the command running", passRunning, spawnRunning, true);
    PrintRatio("to the start's return  ", passReturned, spawnReturned, false);
    InstalledShellHook = nullptr;
    FreeGroupChain(WatchList, FALSE);
    WatchList = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::remove_all(configHome, ignored);
    return 0;
}
