// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the stamps of 10,000 real files with ReadFileStamp and, in the same run, the same files
// with a plain stat loop, and prints the ratio (goal: at most 1.3). Also shows what reading a
// stamp and making both stamp texts costs, and what the change scan spends on a file that did
// not change: reading it again against the stamp it had (goal: at most 1.10).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/file_stamp.h"
#include "core/stamp_text.h"

namespace {

constexpr int kFileCount = 10000;
constexpr int kRounds = 9;
constexpr double kGoal = 1.3;
constexpr double kAgainGoal = 1.10;

long sink = 0;  // keeps the loops from being optimised away

void StampPass(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        FileStamp stamp;
        sink += ReadFileStamp(stamp, path.c_str()) + stamp.time;
    }
}

// What the change scan does for an unchanged entry: read the stamp, make both stamp texts.
void ScanStepPass(const std::vector<std::string>& paths, std::vector<WatchEntry>& entries) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        WatchEntry scratch;
        sink += ReadFileStamp(scratch.stamp, paths[i].c_str());
        sink += FormatStampText(entries[i]) == FormatStampText(scratch) ? 1 : 0;
    }
}

// What the change scan does for an unchanged entry: read the stamp against the one it had.
void ReadAgainPass(const std::vector<std::string>& paths, const std::vector<WatchEntry>& entries) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        FileStamp fresh;
        sink += ReadFileStampSince(fresh, entries[i].stamp, paths[i].c_str());
        sink += fresh.time == entries[i].stamp.time ? 1 : 0;
    }
}

}  // namespace

int main() {
    const std::string directory = MakeTemporaryDirectory("ondrel-bench-stamps-XXXXXX");
    // Files written over some years, a different time each, so that no two share their words.
    const std::vector<std::string> paths = MakeWatchedFiles(directory, kFileCount, "watched-file");
    SpreadModifiedTimes(paths, 1'500'000'000, 12'347);
    // The first pass converts every pair of date and time words for the first time.
    sink += StatPass(paths);
    const double coldStatTime = SecondsOf([&] { sink += StatPass(paths); });
    std::vector<WatchEntry> entries(paths.size());
    const double coldStampTime = SecondsOf([&] {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            ReadFileStamp(entries[i].stamp, paths[i].c_str());
        }
    });

    std::vector<double> statTimes;
    std::vector<double> stampTimes;
    std::vector<double> scanStepTimes;
    std::vector<double> againTimes;
    for (int round = 0; round < kRounds; ++round) {
        statTimes.push_back(SecondsOf([&] { sink += StatPass(paths); }));
        stampTimes.push_back(SecondsOf([&] { StampPass(paths); }));
        scanStepTimes.push_back(SecondsOf([&] { ScanStepPass(paths, entries); }));
        againTimes.push_back(SecondsOf([&] { ReadAgainPass(paths, entries); }));
    }
    const double statTime = Median(statTimes);
    const double stampTime = Median(stampTimes);
    const double scanStepTime = Median(scanStepTimes);
    const double againTime = Median(againTimes);
    const double ratio = stampTime / statTime;
    const double againRatio = againTime / statTime;

    std::printf("%d files, median of %d rounds (TZ=%s)\n", kFileCount, kRounds,
                std::getenv("TZ") != nullptr ? std::getenv("TZ") : "unset");
    std::printf("  stat loop:                    %8.2f ms  (%.0f ns a file)\n", statTime * 1e3,
                statTime * 1e9 / kFileCount);
    std::printf("  ReadFileStamp:                %8.2f ms  (%.0f ns a file)\n", stampTime * 1e3,
                stampTime * 1e9 / kFileCount);
    std::printf("  ReadFileStamp + 2 stamp texts: %7.2f ms  (%.0f ns a file)\n", scanStepTime * 1e3,
                scanStepTime * 1e9 / kFileCount);
    std::printf("  ReadFileStampSince, unchanged: %7.2f ms  (%.0f ns a file)\n", againTime * 1e3,
                againTime * 1e9 / kFileCount);
    std::printf("ratio ReadFileStamp / stat: %.2f (goal <= %.1f) %s\n", ratio, kGoal,
                ratio <= kGoal ? "ok" : "MISSED");
    std::printf("ratio scan step / stat:     %.2f\n", scanStepTime / statTime);
    std::printf("ratio unchanged file read again / stat: %.2f (goal <= %.2f) %s\n", againRatio,
                kAgainGoal, againRatio <= kAgainGoal ? "ok" : "MISSED");
    std::printf("ratio of the first pass:    %.2f (every time converted for the first time)\n",
                coldStampTime / coldStatTime);

    for (const std::string& path : paths) {
        unlink(path.c_str());
    }
    rmdir(directory.c_str());
    return sink == 42 ? 2 : 0;
}
