// SPDX-License-Identifier: GPL-3.0-or-later
// The periodic pass over a list whose files did not change, against a plain stat loop over the
// same files in the same run, at 10,000 and at 100,000 files: once with every file written at
// the same time, once with a different time each (goal for each ratio: at most 1.10). Such a
// pass costs a lookup per file and nothing more, whatever the times are. Also printed: a plain
// stat of each entry's own path over the list, against the same stat loop.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/watch_list_bench.h"
#include "core/watch_entry.h"
#include "core/watch_list.h"
#include "scan/change_scan.h"
#include "store/preferences.h"
#include "ui/entry_commands/free_group_chain.h"
#include "ui/main_window/program_windows.h"

namespace {

constexpr double kGoal = 1.10;
constexpr std::int64_t kFirstTime = 1'500'000'000;

long sink = 0;  // keeps the stat loops from being optimised away

// A plain stat of each entry's own path in walk order: the floor of any pass over the list, as
// it reads the paths where the entries keep them.
long StatWalk() {
    long sum = 0;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        struct stat status {};
        if (stat(walk.entry->watchedPath, &status) == 0) {
            sum += status.st_mtime;
        }
    }
    return sum;
}

enum class Times { kShared, kAllDifferent };

void MeasurePasses(const std::string& root, int count, Times times) {
    const std::string folder = root + "/files-" + std::to_string(count) +
                               (times == Times::kShared ? "-shared" : "-different");
    std::filesystem::create_directory(folder);
    const std::vector<std::string> paths = MakeWatchedFiles(folder, count, "watched-file");
    SpreadModifiedTimes(paths, kFirstTime, times == Times::kShared ? 0 : 12'347);
    WatchEachFile(paths);
    // A first pass of each, so that both find the directory entries cached.
    sink += StatPass(paths);
    ScanWatchList(MainWindow, FALSE);

    const int rounds = count > 10'000 ? 7 : 15;
    std::vector<double> statTimes;
    std::vector<double> scanTimes;
    std::vector<double> walkTimes;
    for (int round = 0; round < rounds; ++round) {
        statTimes.push_back(SecondsOf([&] { sink += StatPass(paths); }));
        scanTimes.push_back(SecondsOf([&] { ScanWatchList(MainWindow, FALSE); }));
        walkTimes.push_back(SecondsOf([&] { sink += StatWalk(); }));
    }
    const double statTime = Median(statTimes);
    const double scanTime = Median(scanTimes);
    const double walkTime = Median(walkTimes);
    const double ratio = scanTime / statTime;
    std::printf(
        "  %6d files, %-13s stat loop %7.2f ms, pass %7.2f ms (%4.0f ns a file); "
        "ratio %.2f (goal <= %.2f: %s); stat of the entries' paths %.2f\n",
        count, times == Times::kShared ? "shared times:" : "all differ:", statTime * 1e3,
        scanTime * 1e3, scanTime * 1e9 / count, ratio, kGoal, ratio <= kGoal ? "met" : "NOT met",
        walkTime / statTime);

    FreeGroupChain(WatchList, FALSE);
    WatchList = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

int main(int argc, char** argv) {
    // No pass here should save anything; if one did, it would go to a profile of its own.
    const std::string configHome = StartWithOwnConfigHome(argc, argv, "ondrel-bench-config-XXXXXX");
    MakeProgramWindows("OndrelScanPassBench");
    AssociationWarningOn = 0;
    const std::string root = MakeTemporaryDirectory("ondrel-bench-pass-XXXXXX");
    std::printf("Periodic pass over unchanged files / plain stat loop (median of rounds, TZ=%s)\n",
                std::getenv("TZ") != nullptr ? std::getenv("TZ") : "unset");
    for (const int count : {10'000, 100'000}) {
        for (const Times times : {Times::kShared, Times::kAllDifferent}) {
            MeasurePasses(root, count, times);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::filesystem::remove_all(configHome, ignored);
    return sink == 42 ? 2 : 0;
}
