// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started, as a user starts it, on a folder of many files on a slow mount: the
// project's slow file system answering each request after 1 ms, 10,000 files in one folder
// (ONDREL_BENCH_SLOW_FILES to change it). The release build's program runs on a virtual display
// of its own (Xvfb) with a configuration of its own whose profile lists every file. Measured:
// from its start to every row stamped, as `ondrel --list` tells it, asked every 50 ms (goal:
// within 2 s); and its main window pinged as a window manager pings it, from the moment the
// window appears until the program has ended (`ondrel --quit` a second after the last stamp):
// the longest answer (goal: 50 ms). Baselines, each on a mount of its own, so that the folder is
// cold: a stat loop over the files one after another, and the same over 16 threads.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/program_child.h"
#include "tests/support/slow_mount.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::microseconds kRequestDelay{1000};
constexpr double kGoalSeconds = 2.0;
constexpr double kGoalLongestAnswerMilliseconds = 50;
constexpr int kThreads = 16;
constexpr std::int64_t kWritten = 1'500'000'000;
// How often the listing is asked for: often enough to time the stamps to a few percent of the
// goal, seldom enough that the program's answers to it stay a small part of its work.
constexpr std::chrono::milliseconds kListingInterval{50};
// How often the pinger pings, after each answer: a stretch without answering shows in full
// less at most this.
constexpr int kPingIntervalMilliseconds = 5;
// Every step of the run ends within this, or the run is given up.
constexpr std::chrono::seconds kStepDeadline{60};

struct Run {
    bool complete = false;
    std::string failure;       // when not complete: which step failed
    double seconds = 0;        // from the start to every row stamped
    long stamped = 0;          // rows stamped by then (or when the listing was last read)
    long rows = 0;             // rows listed
    int listings = 0;          // listings asked for until then
    std::string pingerReport;  // the pinger's line
    double windowAfter = 0;    // ms from the pinger's start to the window's appearing
    long pings = 0;            // pings answered
    double longestAnswer = 0;  // ms
};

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

// Starts the program with the arguments, in this process's environment, its standard output
// to the descriptor (-1: to the file outputPath, appended) and its standard error to the file;
// 0 when it could not be started.
pid_t Start(const std::vector<std::string>& arguments, int output, const std::string& outputPath) {
    std::vector<char*> words;
    for (const std::string& argument : arguments) {
        words.push_back(const_cast<char*>(argument.c_str()));
    }
    words.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    }
    pid_t child = 0;
    const int failed = posix_spawnp(&child, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : 0;
}

// Waits up to the deadline for the child to end; true when it did (and was reaped).
bool Ended(pid_t child, std::chrono::milliseconds deadline) {
    const Clock::time_point end = Clock::now() + deadline;
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            return true;
        }
        if (Clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Ends the child, if it still runs: asked first, then killed.
void Stop(pid_t child) {
    if (child <= 0 || Ended(child, std::chrono::milliseconds(0))) {
        return;
    }
    kill(child, SIGTERM);
    if (!Ended(child, std::chrono::seconds(5))) {
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
    }
}

// Everything the program writes to the descriptor until it ends; its exit code in code.
std::string OutputOf(const std::vector<std::string>& arguments, const std::string& errors,
                     int& code) {
    int pipeEnds[2];
    code = -1;
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return "";
    }
    const pid_t child = Start(arguments, pipeEnds[1], errors);
    close(pipeEnds[1]);
    std::string output;
    char buffer[65536];
    for (ssize_t got; child > 0 && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        code = WEXITSTATUS(status);
    }
    return output;
}

// The rows of a listing (written without its header to a pipe) and how many of them hold a
// stamp: the stamp column is "-" for a row whose file has not answered yet.
void CountStamped(const std::string& listing, long& rows, long& stamped) {
    rows = 0;
    stamped = 0;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t stampStart = line.find('\t');
        if (stampStart == std::string::npos) {
            continue;
        }
        ++rows;
        stamped += line.compare(stampStart + 1, 2, "-\t") != 0 ? 1 : 0;
    }
}

// A virtual display of its own: Xvfb, which tells its display's number when it is ready.
// Gives its process (0 when it could not be started) and sets DISPLAY for what starts after.
pid_t StartVirtualDisplay(const std::string& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return 0;
    }
    const pid_t server = Start({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-nolisten",
                                "tcp", "-screen", "0", "1024x768x24"},
                               -1, work + "/xvfb.out");
    close(pipeEnds[1]);
    std::string number;
    char letter = 0;
    while (server > 0 && read(pipeEnds[0], &letter, 1) == 1 && letter != '\n') {
        number += letter;
    }
    close(pipeEnds[0]);
    if (number.empty()) {
        Stop(server);
        return 0;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return server;
}

// The configuration of the program's own, and the environment that the program and its later
// starts (--list, --quit) find it by.
void MakeConfiguration(const std::string& work, const std::vector<std::string>& paths) {
    std::filesystem::create_directories(work + "/config");
    std::filesystem::create_directories(work + "/state");
    mkdir((work + "/runtime").c_str(), 0700);
    WriteBenchProfile(work + "/config", paths, 1, {"/bin/true"});
    setenv("XDG_CONFIG_HOME", (work + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (work + "/state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (work + "/runtime").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
}

// Asks for the listing every kListingInterval until every one of count rows holds a stamp;
// false when that did not come within the deadline.
bool AwaitEveryStamp(const std::string& work, long count, Clock::time_point start, Run& run) {
    const std::string program = ONDREL_PROGRAM_PATH;
    while (Clock::now() - start < kStepDeadline) {
        int code = 0;
        const std::string listing = OutputOf({program, "--list"}, work + "/list.out", code);
        ++run.listings;
        if (code == 0) {
            CountStamped(listing, run.rows, run.stamped);
            if (run.rows == count && run.stamped == count) {
                run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
                return true;
            }
        }
        std::this_thread::sleep_for(kListingInterval);
    }
    return false;
}

bool ReadPingerReport(const std::string& path, Run& run) {
    std::ifstream report(path);
    std::getline(report, run.pingerReport);
    return std::sscanf(run.pingerReport.c_str(),
                       "window after %lf ms; %ld pings, longest answer %lf", &run.windowAfter,
                       &run.pings, &run.longestAnswer) == 3;
}

// The program on the folder, on the virtual display, pinged until it ends.
Run RunProgram(const std::string& work, long count) {
    Run run;
    const std::string program = ONDREL_PROGRAM_PATH;
    const std::string pingerReport = work + "/pinger.report";
    const int report = open(pingerReport.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pinger =
        Start({ONDREL_X11_PINGER_PATH, "--until-closed", "Ondrel",
               std::to_string(kStepDeadline.count()), std::to_string(kPingIntervalMilliseconds)},
              report, work + "/pinger.out");
    close(report);
    const Clock::time_point start = Clock::now();
    const pid_t ondrel = Start({program}, -1, work + "/ondrel.out");
    if (pinger == 0 || ondrel == 0) {
        run.failure = "the program or the pinger could not be started";
    } else if (!AwaitEveryStamp(work, count, start, run)) {
        run.failure =
            "not every row was stamped within " + std::to_string(kStepDeadline.count()) + " s";
    } else {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        int code = 0;
        OutputOf({program, "--quit"}, work + "/quit.out", code);
        if (code != 0 || !Ended(ondrel, kStepDeadline)) {
            run.failure = "the program did not end when asked to";
        } else if (!Ended(pinger, std::chrono::seconds(10)) ||
                   !ReadPingerReport(pingerReport, run)) {
            run.failure = "the pinger gave no report: " + run.pingerReport;
        } else {
            run.complete = true;
        }
    }
    Stop(ondrel);
    Stop(pinger);
    return run;
}

void PrintFile(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::printf("    %s\n", line.c_str());
    }
}

}  // namespace

int main() {
    const int count = FileCount();
    const std::string work = MakeTemporaryDirectory("ondrel-bench-slow-folder-XXXXXX");
    Run run;
    {
        SlowMount mount(ONDREL_SLOW_FS_PATH, kRequestDelay);
        if (!mount.Mounted()) {
            std::printf("slow folder: skipped: %s\n", mount.Failure().c_str());
            return 0;
        }
        MakeConfiguration(work, MakeFolder(mount, count));
        const pid_t display = StartVirtualDisplay(work);
        if (display == 0) {
            std::printf("slow folder: skipped: no virtual display (Xvfb) could be started\n");
            return 0;
        }
        run = RunProgram(work, count);
        Stop(display);
    }
    if (!run.complete) {
        std::printf("slow folder: FAILED: %s (%ld of %ld rows stamped at the last listing)\n",
                    run.failure.c_str(), run.stamped, run.rows);
        for (const char* output : {"ondrel.out", "pinger.out", "list.out", "quit.out"}) {
            std::printf("  %s:\n", output);
            PrintFile(work + "/" + output);
        }
        std::printf("  (kept in %s)\n", work.c_str());
        return 1;
    }
    const double sequential = ColdStatLoop(count, 1);
    const double threaded = ColdStatLoop(count, kThreads);
    std::printf(
        "slow mount, %d files in one folder, %lld us per request; the real program on "
        "a virtual display\n",
        count, static_cast<long long>(kRequestDelay.count()));
    std::printf("  stat loop, one after another  %.3f s\n", sequential);
    std::printf("  stat loop, %d threads         %.3f s\n", kThreads, threaded);
    std::printf(
        "  program: %ld of %ld rows stamped %.3f s after its start (goal <= %.1f s) %s;"
        " %.3fx the sequential loop, %.3fx the threaded one (%d listings asked)\n",
        run.stamped, run.rows, run.seconds, kGoalSeconds,
        run.seconds <= kGoalSeconds ? "ok" : "MISSED", run.seconds / sequential,
        run.seconds / threaded, run.listings);
    std::printf(
        "  window: appeared %.0f ms after the start; pinged every %d ms until the program ended: "
        "%ld pings, longest answer %.1f ms (goal <= %.0f ms) %s\n",
        run.windowAfter, kPingIntervalMilliseconds, run.pings, run.longestAnswer,
        kGoalLongestAnswerMilliseconds,
        run.longestAnswer <= kGoalLongestAnswerMilliseconds ? "ok" : "MISSED");
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return 0;
}
