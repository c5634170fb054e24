// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the real program to a shown window whose list box holds every entry, with 1,000,
// 10,000 and 100,000 watched files listed in the profile file: the time per entry, and the
// ratio to a baseline measured in the same run (reading the profile file once, splitting it
// into lines and pairs and looking up every watched file once, the work no start-up can avoid;
// goal: at most 3). Then the memory that the running program with 100,000 entries took for its
// list, against the bytes its entries hold, and per entry (goal: at most 1,100 bytes), with the
// floor of the design: the entries' records and the profile's text, which the program holds
// once, as read.
//
// Each start-up runs in a child process of its own, as the program starts in a fresh process.

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/program_child.h"
#include "bench/watch_list_bench.h"
#include "core/watch_list.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "ui/main_window/program_windows.h"

namespace {

constexpr int kRounds = 5;
constexpr double kStartUpGoal = 3.0;
constexpr long kResidentGoal = 1100;  // bytes of resident set per entry
constexpr std::int64_t kFirstTime = 1'500'000'000;

struct StartUp {
    double seconds = 0;       // CreateMainWindow and the first idle loop
    long heapBytes = 0;       // heap in use afterwards, less before
    long residentBytes = 0;   // resident set afterwards, less before
    long rows = 0;            // rows of the list box
    long entryBytes = 0;      // the records of the list: entries and groups
    long entryTextBytes = 0;  // the texts the entries hold (path, command line, directory)
};

// In the child: the program's own start-up, measured.
StartUp StartProgram(int argc, char** argv) {
    HINSTANCE instance = StartProgramPlatform(argc, argv);
    StartUp result;
    const long heapBefore = HeapInUse();
    const long residentBefore = ResidentBytes();
    const auto start = std::chrono::steady_clock::now();
    CreateMainWindow(instance, SW_SHOWNORMAL);
    RunUntilIdle(MainWindow, nullptr);  // shown and painted
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.heapBytes = HeapInUse() - heapBefore;
    result.residentBytes = ResidentBytes() - residentBefore;
    result.rows = static_cast<long>(SendMessage(EntryListBox, LB_GETCOUNT, 0, 0));
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        result.entryBytes += sizeof(WatchEntry);
        result.entryTextBytes += static_cast<long>(std::strlen(walk.entry->watchedPath) +
                                                   std::strlen(walk.entry->commandLine) +
                                                   std::strlen(walk.entry->workDir));
    }
    for (WatchGroup* group = WatchList; group != nullptr; group = group->nextGroup) {
        result.entryBytes += sizeof(WatchGroup);
    }
    return result;
}

// What every start-up has to do: read the profile file once, split it, and look up each
// watched file.
double BaselineSeconds(const std::string& configHome, const std::vector<std::string>& paths) {
    return SecondsOf([&] {
        volatile long lines = ReadAndSplit(configHome + "/ondrel.ini");
        (void)lines;
        struct stat status {};
        for (const std::string& path : paths) {
            stat(path.c_str(), &status);
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::printf("Start-up to a shown, filled window (median of %d starts, each in a new process)\n",
                kRounds);
    StartUp largest;
    std::uintmax_t largestProfileBytes = 0;
    for (const int count : {1000, 10000, 100000}) {
        const std::string directory = MakeTemporaryDirectory("ondrel-bench-startup-XXXXXX");
        const std::string configHome = directory + "/config";
        std::filesystem::create_directory(configHome);
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        const std::vector<std::string> paths =
            MakeWatchedFiles(directory, count, "watched-document");
        SpreadModifiedTimes(paths, kFirstTime, 12'347);
        WriteBenchProfile(configHome, paths, 60, {"", directory + "/", true});
        largestProfileBytes = std::filesystem::file_size(configHome + "/ondrel.ini");
        std::vector<double> startUps;
        std::vector<double> baselines;
        for (int round = 0; round < kRounds; ++round) {
            const StartUp measured =
                MeasureInChild<StartUp>([&] { return StartProgram(argc, argv); }, "start-up");
            if (measured.rows != count) {
                std::fprintf(stderr, "the list box shows %ld rows, not %d\n", measured.rows, count);
                return 1;
            }
            startUps.push_back(measured.seconds);
            baselines.push_back(BaselineSeconds(configHome, paths));
            largest = measured;
        }
        const double startUp = Median(startUps);
        const double baseline = Median(baselines);
        const double ratio = startUp / baseline;
        std::printf(
            "  %6d entries: %8.1f ms, %6.2f us per entry; baseline (read and split the file, "
            "look up each file) %6.2f us per entry; ratio %.1f (goal <= %.0f: %s)\n",
            count, startUp * 1e3, startUp / count * 1e6, baseline / count * 1e6, ratio,
            kStartUpGoal, ratio <= kStartUpGoal ? "met" : "NOT met");
        std::filesystem::remove_all(directory);
    }
    std::printf("Memory of the running program with %ld entries\n", largest.rows);
    std::printf(
        "  the entries hold %ld bytes of records (%ld per entry with its group), %ld bytes "
        "of text\n",
        largest.entryBytes, largest.entryBytes / largest.rows, largest.entryTextBytes);
    std::printf("  heap taken by the start-up: %ld bytes, %.2f times the records\n",
                largest.heapBytes, static_cast<double>(largest.heapBytes) / largest.entryBytes);
    std::printf("  resident set grown by:      %ld bytes, %.2f times the records\n",
                largest.residentBytes,
                static_cast<double>(largest.residentBytes) / largest.entryBytes);
    const long recordsPerEntry = largest.entryBytes / largest.rows;
    const long profilePerEntry = static_cast<long>(largestProfileBytes) / largest.rows;
    std::printf(
        "  floor of the design:        %ld bytes per entry (records %ld, profile text %ld; "
        "without allocator overhead)\n",
        recordsPerEntry + profilePerEntry, recordsPerEntry, profilePerEntry);
    const long residentPerEntry = largest.residentBytes / largest.rows;
    std::printf("  resident set per entry:     %ld bytes (goal <= %ld: %s)\n", residentPerEntry,
                kResidentGoal, residentPerEntry <= kResidentGoal ? "met" : "NOT met");
    return 0;
}
