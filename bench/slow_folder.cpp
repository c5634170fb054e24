// SPDX-License-Identifier: GPL-3.0-or-later
// The program started on a folder of many files on a slow mount: the project's slow file
// system answering each request after 1 ms, 10,000 files in one folder (ONDREL_BENCH_SLOW_FILES
// to change it). The program starts in a child process of its own with a profile that lists
// every file, and runs until every row holds its file's stamp; goal: within 2 s of the start.
// Baselines, each on a mount of its own, so that the folder is cold: a stat loop over the files
// one after another, and the same over 16 threads. Also the longest the program's thread goes
// without answering the window system, from the start to the end (goal: 50 ms).

#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/program_child.h"
#include "core/watch_entry.h"
#include "core/watch_list.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "tests/support/slow_mount.h"
#include "ui/main_window/program_windows.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::microseconds kRequestDelay{1000};
constexpr double kGoalSeconds = 2.0;
constexpr double kGoalLongestStretchMilliseconds = 50;
constexpr int kThreads = 16;
constexpr std::int64_t kWritten = 1'500'000'000;

struct Run {
    double seconds = 0;         // from the start to every row stamped
    double longestStretch = 0;  // seconds without answering the window system
    long rows = 0;
    long stamped = 0;
};

Clock::time_point LastTurn;
double LongestStretch = 0;

// Posted again each time it runs: it runs whenever the thread processes the window system's
// events, so the gaps between its runs are how long the window went unanswered.
void AnswerAndPostAgain() {
    const Clock::time_point now = Clock::now();
    LongestStretch =
        std::max(LongestStretch, std::chrono::duration<double>(now - LastTurn).count());
    LastTurn = now;
    QTimer::singleShot(0, AnswerAndPostAgain);
}

int FileCount() {
    const char* count = std::getenv("ONDREL_BENCH_SLOW_FILES");
    return count != nullptr ? std::max(1, std::atoi(count)) : 10'000;
}

// count files in the mount's folder "shared"; gives their paths on the mount.
std::vector<std::string> MakeFolder(const SlowMount& mount, int count) {
    std::filesystem::create_directory(mount.BackingPath("shared"));
    std::vector<std::string> paths;
    for (int index = 0; index < count; ++index) {
        const std::string name = "shared/document" + std::to_string(index) + ".txt";
        std::ofstream(mount.BackingPath(name)).flush();
        std::filesystem::last_write_time(
            mount.BackingPath(name),
            std::filesystem::file_time_type::clock::from_sys(
                std::chrono::sys_seconds(std::chrono::seconds(kWritten + index))));
        paths.push_back(mount.MountPath(name));
    }
    return paths;
}

long StampedEntries() {
    long stamped = 0;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        stamped += walk.entry->awaitingAnswer ? 0 : 1;
    }
    return stamped;
}

// In the child: the program's start, then its message loop until every entry has its stamp
// (or 60 s), and then a second more of it.
Run StartProgram(int argc, char** argv, long count) {
    HINSTANCE instance = StartProgramPlatform(argc, argv);
    Run run;
    const Clock::time_point start = Clock::now();
    LastTurn = start;
    QTimer::singleShot(0, AnswerAndPostAgain);
    CreateMainWindow(instance, SW_SHOWNORMAL);
    while (StampedEntries() < count && Clock::now() - start < std::chrono::seconds(60)) {
        RunUntilIdle(MainWindow, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.stamped = StampedEntries();
    run.rows = static_cast<long>(SendMessage(EntryListBox, LB_GETCOUNT, 0, 0));
    const Clock::time_point end = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < end) {
        RunUntilIdle(MainWindow, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    AnswerAndPostAgain();
    run.longestStretch = LongestStretch;
    return run;
}

double StatLoop(const std::vector<std::string>& paths, int threads) {
    return SecondsOf([&] {
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> workers;
        for (int thread = 0; thread < threads; ++thread) {
            workers.emplace_back([&] {
                struct stat status {};
                for (std::size_t index = next++; index < paths.size(); index = next++) {
                    stat(paths[index].c_str(), &status);
                }
            });
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
    });
}

// A stat loop over a cold folder: on a mount of its own, made for it.
double ColdStatLoop(int count, int threads) {
    SlowMount mount(ONDREL_SLOW_FS_PATH, kRequestDelay);
    if (!mount.Mounted()) {
        return 0;
    }
    return StatLoop(MakeFolder(mount, count), threads);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int count = FileCount();
    const std::string configHome = MakeTemporaryDirectory("ondrel-bench-slow-folder-XXXXXX");
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    Run run;
    {
        SlowMount mount(ONDREL_SLOW_FS_PATH, kRequestDelay);
        if (!mount.Mounted()) {
            std::printf("slow folder: skipped: %s\n", mount.Failure().c_str());
            return 0;
        }
        WriteBenchProfile(configHome, MakeFolder(mount, count), 1, {"/bin/true"});
        run = MeasureInChild<Run>([&] { return StartProgram(argc, argv, count); }, "start");
    }
    const double sequential = ColdStatLoop(count, 1);
    const double threaded = ColdStatLoop(count, kThreads);
    std::printf("slow mount, %d files in one folder, %lld us per request\n", count,
                static_cast<long long>(kRequestDelay.count()));
    std::printf("  stat loop, one after another  %.3f s\n", sequential);
    std::printf("  stat loop, %d threads         %.3f s\n", kThreads, threaded);
    std::printf(
        "  program: %ld of %ld rows stamped %.3f s after its start (goal <= %.1f s) %s;"
        " %.3fx the sequential loop, %.3fx the threaded one\n",
        run.stamped, run.rows, run.seconds, kGoalSeconds,
        run.stamped == count && run.seconds <= kGoalSeconds ? "ok" : "MISSED",
        run.seconds / sequential, run.seconds / threaded);
    const double stretch = run.longestStretch * 1000;
    std::printf("  longest stretch without answering, start to end: %.1f ms (goal <= %.0f ms) %s\n",
                stretch, kGoalLongestStretchMilliseconds,
                stretch <= kGoalLongestStretchMilliseconds ? "ok" : "MISSED");
    std::error_code ignored;
    std::filesystem::remove_all(configHome, ignored);
    return 0;
}
