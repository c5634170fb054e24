// Look-ups over a slow mount: the project's slow file system answering each request after 1 ms,
// 10,000 files (ONDREL_BENCH_SLOW_FILES to change it). A plain stat loop over the mount is the
// baseline; the files looked up together must take at most 0.05 of it, and the calling thread
// must get its waiting turn at least every 50 ms.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/files/batch_stat.h"
#include "tests/support/slow_mount.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::microseconds kRequestDelay{1000};
constexpr double kGoalRatio = 0.05;
constexpr double kGoalLongestStretchMilliseconds = 50;

Clock::time_point LastTurn;
double LongestStretch = 0;  // seconds

void TakeWaitingTurn() {
    const Clock::time_point now = Clock::now();
    LongestStretch =
        std::max(LongestStretch, std::chrono::duration<double>(now - LastTurn).count());
    LastTurn = now;
}

int FileCount() {
    const char* count = std::getenv("ONDREL_BENCH_SLOW_FILES");
    return count != nullptr ? std::max(1, std::atoi(count)) : 10'000;
}

// Each file in a folder of its own: the kernel may take the look-ups in one folder one at a
// time.
std::vector<std::string> MakeFiles(const SlowMount& mount, int count) {
    std::vector<std::string> paths;
    for (int index = 0; index < count; ++index) {
        const std::string folder = "folder" + std::to_string(index);
        std::filesystem::create_directory(mount.BackingPath(folder));
        WriteWholeFile(mount.BackingPath(folder + "/file.txt"), "");
        paths.push_back(mount.MountPath(folder + "/file.txt"));
    }
    return paths;
}

}  // namespace

int main() {
    SlowMount mount(ONDREL_SLOW_FS_PATH, kRequestDelay);
    if (!mount.Mounted()) {
        std::printf("slow mount: skipped: %s\n", mount.Failure().c_str());
        return 0;
    }
    const int count = FileCount();
    const std::vector<std::string> paths = MakeFiles(mount, count);

    const double statLoop = SecondsOf([&] { StatPass(paths); });

    std::vector<BatchedLookUp> lookUps(paths.size());
    for (std::size_t index = 0; index < paths.size(); ++index) {
        lookUps[index].path = paths[index].c_str();
    }
    const Clock::time_point start = Clock::now();
    LastTurn = start;
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kBatchDeadlineMilliseconds,
                        TakeWaitingTurn);
    TakeWaitingTurn();  // the stretch from the last turn to the end
    const double together = std::chrono::duration<double>(Clock::now() - start).count();
    const auto answered = std::count_if(lookUps.begin(), lookUps.end(), [](const auto& lookUp) {
        return lookUp.answer == LookUpAnswer::Answered;
    });

    const double ratio = together / statLoop;
    const double stretch = LongestStretch * 1000;
    std::printf("slow mount, %d files, %lld us per request\n", count,
                static_cast<long long>(kRequestDelay.count()));
    std::printf("  stat loop %.3f s, together %.3f s (%lld answered): %.4fx (goal <= %.2fx) %s\n",
                statLoop, together, static_cast<long long>(answered), ratio, kGoalRatio,
                ratio <= kGoalRatio ? "ok" : "MISSED");
    std::printf("  longest stretch without a waiting turn %.1f ms (goal <= %.0f ms) %s\n", stretch,
                kGoalLongestStretchMilliseconds,
                stretch <= kGoalLongestStretchMilliseconds ? "ok" : "MISSED");
    return 0;
}
