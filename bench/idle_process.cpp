// SPDX-License-Identifier: GPL-3.0-or-later
// The whole process's processor time (user and system, every thread) of the real program
// polling 100,000 files with distinct times at "Time" 1 over 20 s, once its start-up is over,
// against a plain stat loop over the same paths once a second in a process of its own,
// measured in the same run (goal: at most 1.05). The program runs as a user starts it, on
// Qt's offscreen platform, with a configuration folder of its own.
//
// The three run side by side in each round. Arguments: --seconds=N (default 20), --files=N
// (default 100,000), --rounds=N (default 3), --before=PROGRAM: another build of the program
// (an earlier commit's) measured beside them as well.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/program_child.h"

namespace {

constexpr double kGoal = 1.05;
constexpr std::int64_t kFirstTime = 1'500'000'000;
constexpr int kFilesPerFolder = 1000;
// Start-up of 100,000 entries takes some 1.5 s; what follows it is the idle program.
constexpr auto kSettle = std::chrono::seconds(6);

// The processor time of every thread of the process so far, in seconds: the run times the
// scheduler keeps (nanoseconds, unlike the ticks of /proc/PID/stat).
double ProcessSeconds(pid_t pid) {
    double total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long runNanoseconds = 0;
        if (in >> runNanoseconds) {
            total += static_cast<double>(runNanoseconds) * 1e-9;
        }
    }
    return total;
}

std::vector<std::string> MakeFiles(const std::string& root, int count) {
    std::vector<std::string> paths;
    for (int made = 0, folder = 0; made < count; ++folder) {
        const std::string directory = root + "/d" + std::to_string(folder);
        std::filesystem::create_directory(directory);
        const int here = std::min(kFilesPerFolder, count - made);
        std::vector<std::string> files = MakeWatchedFiles(directory, here, "report");
        paths.insert(paths.end(), files.begin(), files.end());
        made += here;
    }
    // Distinct times, each with a fraction of its second, as files written by people have.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SetModifiedTime(paths[i], kFirstTime + static_cast<std::int64_t>(i) * 7,
                        static_cast<long>(i * 7919 % 1'000'000'000));
    }
    return paths;
}

// The baseline's process: a stat of every path once a second, each pass started on the second.
pid_t StartStatLoop(const std::vector<std::string>& paths) {
    std::fflush(nullptr);  // the child must not write the parent's buffered lines again
    const pid_t child = fork();
    if (child == 0) {
        long sum = 0;
        auto next = std::chrono::steady_clock::now();
        for (;;) {
            sum += StatPass(paths);
            next += std::chrono::seconds(1);
            std::this_thread::sleep_until(next);
            if (sum == 42) {
                std::puts("");
            }
        }
    }
    return child;
}

pid_t StartProgram(const std::string& home, const std::string& program) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        const std::string output = home + "/ondrel.out";
        std::freopen(output.c_str(), "w", stdout);
        std::freopen(output.c_str(), "a", stderr);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        std::perror(("exec " + program).c_str());
        _exit(127);
    }
    return child;
}

// A configuration of its own for one copy of the program: two copies sharing one would each
// follow the other's list.
std::string MakeHome(const std::string& work, const std::string& name,
                     const std::vector<std::string>& paths) {
    const std::string home = work + "/" + name;
    std::filesystem::create_directories(home + "/config");
    std::filesystem::create_directory(home + "/state");
    mkdir((home + "/runtime").c_str(), 0700);
    WriteBenchProfile(home + "/config", paths, 1, {"true"});
    return home;
}

// The processor time of each process over the same stretch of time, once every start-up is
// over; then they end.
std::vector<double> MeasureIdle(const std::vector<pid_t>& children, int seconds) {
    std::this_thread::sleep_for(kSettle);
    std::vector<double> before;
    for (const pid_t child : children) {
        before.push_back(ProcessSeconds(child));
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::vector<double> measured;
    for (std::size_t i = 0; i < children.size(); ++i) {
        measured.push_back(ProcessSeconds(children[i]) - before[i]);
    }
    for (const pid_t child : children) {
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
    }
    return measured;
}

std::string TextOption(int argc, char** argv, const char* name) {
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) {
            return argv[i] + prefix.size();
        }
    }
    return "";
}

int Option(int argc, char** argv, const char* name, int fallback) {
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) {
            return std::atoi(argv[i] + prefix.size());
        }
    }
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = Option(argc, argv, "seconds", 20);
    const int count = Option(argc, argv, "files", 100'000);
    const int rounds = Option(argc, argv, "rounds", 3);
    const std::string before = TextOption(argc, argv, "before");
    const std::string work = MakeTemporaryDirectory("ondrel-idle-XXXXXX");
    std::filesystem::create_directory(work + "/files");
    const std::vector<std::string> paths = MakeFiles(work + "/files", count);
    StatPass(paths);  // every process starts with the paths in the kernel's caches

    // The baseline and the program (and the earlier build) run side by side, so that each
    // round measures them under one load of the machine.
    std::printf(
        "%d files, distinct times, \"Time\" 1; processor time over %d s after a "
        "settle of %lld s, side by side\n",
        count, seconds, static_cast<long long>(kSettle.count()));
    std::vector<double> ratios;
    std::vector<double> earlierRatios;
    for (int round = 0; round < rounds; ++round) {
        std::vector<pid_t> children{
            StartStatLoop(paths), StartProgram(MakeHome(work, "now", paths), ONDREL_PROGRAM_PATH)};
        if (!before.empty()) {
            children.push_back(StartProgram(MakeHome(work, "before", paths), before));
        }
        const std::vector<double> measured = MeasureIdle(children, seconds);
        ratios.push_back(measured[1] / measured[0]);
        std::printf("  round %d: stat loop %.3f s, the program %.3f s, ratio %.3f", round + 1,
                    measured[0], measured[1], ratios.back());
        if (!before.empty()) {
            earlierRatios.push_back(measured[2] / measured[0]);
            std::printf("; %s %.3f s, ratio %.3f", before.c_str(), measured[2],
                        earlierRatios.back());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    const double ratio = Median(ratios);
    std::printf("  median ratio %.3f (goal at most %.2f: %s)\n", ratio, kGoal,
                ratio <= kGoal ? "met" : "not met");
    if (!before.empty()) {
        std::printf("  the earlier build's median ratio %.3f\n", Median(earlierRatios));
    }
    std::filesystem::remove_all(work);
    return 0;
}
