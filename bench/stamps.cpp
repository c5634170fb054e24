// Reads the stamps of 10,000 real files with ReadFileStamp and, in the same run, the same files
// with a plain stat loop, and prints the ratio (goal: at most 1.3). Also shows what the change
// scan spends per entry: one stamp read and two stamp texts.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/file_stamp.h"
#include "core/stamp_text.h"

namespace {

constexpr int kFileCount = 10000;
constexpr int kRounds = 9;
constexpr double kGoal = 1.3;

// Files written over some years, a different time each, so that no two share their words.
std::vector<std::string> MakeFiles(const std::string& directory) {
    std::vector<std::string> paths;
    for (int i = 0; i < kFileCount; ++i) {
        std::string path = directory + "/watched-file-" + std::to_string(i) + ".txt";
        const int descriptor = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (descriptor < 0 || write(descriptor, "x", 1) != 1) {
            std::perror(("create " + path).c_str());
            std::exit(1);
        }
        close(descriptor);
        const timespec written{1'500'000'000 + i * 12'347L, 0};
        const timespec times[2] = {written, written};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
        paths.push_back(std::move(path));
    }
    return paths;
}

template <typename Pass>
double SecondsOf(Pass pass) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long sink = 0;  // keeps the loops from being optimised away

void StatPass(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        struct stat status {};
        if (stat(path.c_str(), &status) == 0) {
            sink += status.st_mtime;
        }
    }
}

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

}  // namespace

int main() {
    char pattern[] = "/tmp/ondrel-bench-stamps-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string directory = pattern;
    const std::vector<std::string> paths = MakeFiles(directory);
    // The first pass converts every pair of date and time words for the first time.
    StatPass(paths);
    const double coldStatTime = SecondsOf([&] { StatPass(paths); });
    std::vector<WatchEntry> entries(paths.size());
    const double coldStampTime = SecondsOf([&] {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            ReadFileStamp(entries[i].stamp, paths[i].c_str());
        }
    });

    std::vector<double> statTimes;
    std::vector<double> stampTimes;
    std::vector<double> scanStepTimes;
    for (int round = 0; round < kRounds; ++round) {
        statTimes.push_back(SecondsOf([&] { StatPass(paths); }));
        stampTimes.push_back(SecondsOf([&] { StampPass(paths); }));
        scanStepTimes.push_back(SecondsOf([&] { ScanStepPass(paths, entries); }));
    }
    const double statTime = Median(statTimes);
    const double stampTime = Median(stampTimes);
    const double scanStepTime = Median(scanStepTimes);
    const double ratio = stampTime / statTime;

    std::printf("%d files, median of %d rounds (TZ=%s)\n", kFileCount, kRounds,
                std::getenv("TZ") != nullptr ? std::getenv("TZ") : "unset");
    std::printf("  stat loop:                    %8.2f ms  (%.0f ns a file)\n", statTime * 1e3,
                statTime * 1e9 / kFileCount);
    std::printf("  ReadFileStamp:                %8.2f ms  (%.0f ns a file)\n", stampTime * 1e3,
                stampTime * 1e9 / kFileCount);
    std::printf("  ReadFileStamp + 2 stamp texts: %7.2f ms  (%.0f ns a file)\n", scanStepTime * 1e3,
                scanStepTime * 1e9 / kFileCount);
    std::printf("ratio ReadFileStamp / stat: %.2f (goal <= %.1f) %s\n", ratio, kGoal,
                ratio <= kGoal ? "ok" : "MISSED");
    std::printf("ratio scan step / stat:     %.2f\n", scanStepTime / statTime);
    std::printf("ratio of the first pass:    %.2f (every time converted for the first time)\n",
                coldStampTime / coldStatTime);

    for (const std::string& path : paths) {
        unlink(path.c_str());
    }
    rmdir(directory.c_str());
    return sink == 42 ? 2 : 0;
}
