// SPDX-License-Identifier: GPL-3.0-or-later
// Instant Reaction, measured on the real program in this process (its window offscreen, its
// profile in a folder of the run), with "Time" at 60, so that no pass takes part:
// - change to launch: a watched file saved, to the moment its command (date, which prints when
//   it runs) runs; 50 plain saves (written in place and closed) and 50 editor's saves (a
//   temporary file written, then renamed over the watched one), median and 95th percentile.
//   Goal: median at most 26 ms for both, half of entr's 52 ms measured on this kind of
//   machine; when entr is installed, each beside a save of another file watched by entr
//   (`entr -np date`) in the same run, and then at most half of entr's median. Without entr,
//   our figures alone.
// - idle cost: 10,000 entries in 1,000 folders, the processor time over 60 s with nothing
//   changed, with Instant Reaction off (the baseline) and on; the memory that turning it on
//   takes, per monitored folder. The same benchmark built from an earlier commit gives the
//   earlier settle rule's figure (bench/README.md).
// - a burst: 1,000 watched files saved within one second, each of which must launch once.
// `bench_instant --idle-seconds=N` shortens the idle measurement.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/watch_list_bench.h"
#include "platform/shell/shell_hook.h"
#include "platform/window/resources.h"
#include "platform/window/user.h"
#include "services/launches/launch_records.h"
#include "services/watching/directory_monitors.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

// The caller's environment goes to posix_spawn unchanged, so that entr, and the date it runs, see
// the same variables as this process.
extern char** environ;

namespace {

using Clock = std::chrono::system_clock;  // the wall clock, as date prints it

constexpr int kSaves = 50;
constexpr double kGoalMilliseconds = 26;
constexpr double kGoalRatio = 0.5;
constexpr int kIdleFolders = 1000;
constexpr int kIdleEntriesPerFolder = 10;
constexpr int kBurstFiles = 1000;
constexpr const char* kDate = "/bin/date";
// Seconds followed at once by nine digits of nanoseconds, so that the whole output reads as one
// integer of nanoseconds since 1970.
constexpr const char* kClockWord = "+%s%N";
// Posted only to end the loop's wait; the window procedure leaves it to DefWindowProc.
constexpr UINT kWakeUpMessage = WM_USER + 0x200;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// atoll stops at the first character that is no digit, so date's closing newline does no harm. The
// cast turns nanoseconds into the clock's own tick, whatever its size.
Clock::time_point PrintedTime(const std::string& output) {
    const long long nanoseconds = std::atoll(output.c_str());
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanoseconds)));
}

// The nearest rank, for values that must not be empty. With 50 values and a share of 0.95, 0.95 *
// 49 + 0.5 is 47.05, cut to index 47, the 48th smallest. The vector is a copy, so sorting leaves
// the caller's order alone.
double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

// ---- The program ----

std::string ProfileOf(const std::vector<std::string>& paths, const std::string& commandLine,
                      int instant) {
    std::string text =
        "[ONDREL]\nVersion=1.0\nTime=60\nInstant=" + std::to_string(instant) + "\n[FILES]\n";
    // Both loops number the paths by position, so the key of a path under [FILES] is also the
    // number its command may carry below.
    for (std::size_t key = 0; key < paths.size(); ++key) {
        text += std::to_string(key) + "=" + paths[key] + "\n";
    }
    for (std::size_t key = 0; key < paths.size(); ++key) {
        const std::string& path = paths[key];
        std::string command = commandLine.empty() ? path : commandLine;
        // A closing '#' stands for the entry's row: "/bin/true #" at key 7 becomes "/bin/true 7",
        // which lets the burst tell the launches apart. An empty commandLine makes the entry
        // launch its own path.
        if (command.back() == '#') {
            command.pop_back();
            command += std::to_string(key);
        }
        // The working directory keeps its closing slash: "/tmp/a/b.txt" gives "/tmp/a/".
        text += "[" + path + "]\nToLaunch=" + command +
                "\nWorkDir=" + path.substr(0, path.rfind('/') + 1) +
                "\nRunMode=0\nBackground=0\nTrack=1\n";
    }
    return text;
}

// The program started as WinMain starts it, on the profile.
void StartProgram(const std::string& configHome, const std::string& profile) {
    // The profile must be in place before the window is made, and it replaces the one that the
    // measurement before left there.
    WriteWholeFile(configHome + "/ondrel.ini", profile);
    if (CreateMainWindow(ProgramInstance(), SW_SHOWNORMAL) != 1) {
        std::fprintf(stderr, "the main window could not be made\n");
        std::exit(1);
    }
}

// Runs the program's loop until done() or the deadline; a wake-up every lookEvery lets it look
// when nothing else comes.
bool RunLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                  std::chrono::milliseconds lookEvery = std::chrono::milliseconds(50)) {
    // The steady clock, so that a step of the wall clock neither shortens nor stretches the
    // timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    QTimer wakeUp;
    // GetMessage sleeps until a message comes. Without these posts an idle program would never get
    // back to done() or to the deadline. The timer stops when the function returns, as it is a
    // local.
    QObject::connect(&wakeUp, &QTimer::timeout,
                     [] { PostMessage(MainWindow, kWakeUpMessage, 0, 0); });
    wakeUp.start(static_cast<int>(lookEvery.count()));
    MSG message;
    // done() is asked before the deadline is looked at, so a condition met during the last wait
    // still counts. A done() that is always false turns the function into a plain wait during
    // which the program goes on working.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // Zero means WM_QUIT: the program has ended, and no later message could make done() true.
        if (!GetMessage(&message, nullptr, 0, 0)) {
            return false;
        }
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return true;
}

// Closes the window and handles messages until WM_QUIT has been taken from the queue. Were it left
// there, the loop of the next measurement would end at its first GetMessage.
void EndProgram() {
    PostMessage(MainWindow, WM_CLOSE, 0, 0);
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    // The next StartProgram begins with no window, as the first one did.
    MainWindow = nullptr;
}

// A launch of the path after the launch with id before, once it has ended: what it printed.
bool LaunchEndedAfter(const std::string& path, std::uint64_t before, std::string* output) {
    // A launch still running is passed over, because its output may not be complete; the caller
    // asks again on a later turn of the loop. Ids at or below before belong to earlier saves of
    // the same path.
    for (const ProgramLaunch& launch : LaunchRecordsNewestFirst()) {
        if (launch.id > before && launch.watchedPath == path &&
            launch.outcome != LaunchOutcome::Running) {
            *output = launch.outputTail;
            return true;
        }
    }
    return false;
}

// Taken just before a save, as the mark that LaunchEndedAfter compares with. Zero stands for no
// launch so far.
std::uint64_t NewestLaunchId() {
    const std::vector<ProgramLaunch> launches = LaunchRecordsNewestFirst();
    return launches.empty() ? 0 : launches.front().id;
}

// ---- entr ----

struct Entr {
    // The child to stop and reap, and our read end of the pipe that its command prints to. Both
    // keep these values when entr is not installed.
    pid_t process = 0;
    int output = -1;
};

bool EntrInstalled() {
    return access("/usr/bin/entr", X_OK) == 0;
}

// entr reads the files to watch from its standard input; -n: no terminal, -p: no run at start.
Entr StartEntr(const std::string& path) {
    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // entr gets the read end of one pipe as its input and the write end of the other as its
    // output; the date it runs inherits that output.
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // The child must not keep the write end of its own input: while any copy is open, the list of
    // files has no end for it.
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    char* arguments[] = {const_cast<char*>("entr"), const_cast<char*>("-np"),
                         const_cast<char*>(kDate), const_cast<char*>(kClockWord), nullptr};
    Entr entr;
    if (posix_spawn(&entr.process, "/usr/bin/entr", &actions, nullptr, arguments, environ) != 0) {
        std::perror("posix_spawn entr");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    // These ends now belong to the child. With our copy of the write end closed, reading the
    // output reports its end once entr and its command are gone, instead of waiting on ourselves.
    close(input[0]);
    close(output[1]);
    const std::string list = path + "\n";
    [[maybe_unused]] const ssize_t written = write(input[1], list.data(), list.size());
    // Closing the pipe ends the list, which is how entr knows that it has all the names.
    close(input[1]);
    entr.output = output[0];
    return entr;
}

// The next line entr's command printed, within the timeout; "" when none came.
std::string NextEntrLine(const Entr& entr, int timeoutMilliseconds) {
    // One byte is read at a time, so nothing after the newline is taken and a second line stays in
    // the pipe for the next call. The timeout holds for each wait for a byte, not for the line as
    // a whole. A line cut short by the timeout or by the end of the output is dropped.
    std::string line;
    char letter = 0;
    pollfd waiting{entr.output, POLLIN, 0};
    while (poll(&waiting, 1, timeoutMilliseconds) == 1 && read(entr.output, &letter, 1) == 1) {
        if (letter == '\n') {
            return line;
        }
        line += letter;
    }
    return "";
}

// The wait reaps the child, so that no zombie stays behind for the rest of the run.
void StopEntr(Entr& entr) {
    kill(entr.process, SIGTERM);
    waitpid(entr.process, nullptr, 0);
    close(entr.output);
}

// ---- Change to launch ----

enum class SaveKind { kPlain, kEditor };

// A plain save writes the file in place and closes it; an editor writes a temporary file
// beside it and renames it over the file.
void Save(SaveKind kind, const std::string& path, const std::string& bytes) {
    if (kind == SaveKind::kPlain) {
        WriteWholeFile(path, bytes);
        return;
    }
    const std::string temporary = path.substr(0, path.rfind('/') + 1) + ".watched.txt.swp";
    WriteWholeFile(temporary, bytes);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::perror(("rename " + temporary).c_str());
        std::exit(1);
    }
}

void MeasureLatency(const std::string& configHome, SaveKind kind) {
    const std::string folder = MakeTemporaryDirectory("ondrel-bench-instant-XXXXXX");
    const std::string ours = folder + "/ours/watched.txt";
    const std::string theirs = folder + "/entr/watched.txt";
    std::filesystem::create_directories(folder + "/ours");
    std::filesystem::create_directories(folder + "/entr");
    WriteWholeFile(ours, "first\n");
    WriteWholeFile(theirs, "first\n");
    StartProgram(configHome, ProfileOf({ours}, std::string(kDate) + " " + kClockWord, 1));
    const bool withEntr = EntrInstalled();
    Entr entr;
    if (withEntr) {
        entr = StartEntr(theirs);
    } else {
        std::printf(
            "  entr is not installed: entr was not run, our figures alone (goal: median at most "
            "%.0f ms, half of entr's 52 ms on this kind of machine)\n",
            kGoalMilliseconds);
    }
    RunLoopUntil([] { return false; }, std::chrono::milliseconds(500));  // both settle in

    std::vector<double> ourTimes;
    std::vector<double> entrTimes;
    int entrExtraRuns = 0;
    for (int save = 0; save < kSaves; ++save) {
        const std::uint64_t before = NewestLaunchId();
        const Clock::time_point saved = Clock::now();
        Save(kind, ours, "save " + std::to_string(save) + "\n");
        std::string printed;
        if (!RunLoopUntil([&] { return LaunchEndedAfter(ours, before, &printed); },
                          std::chrono::seconds(10))) {
            std::fprintf(stderr, "save %d was not launched within 10 s\n", save);
            std::exit(1);
        }
        ourTimes.push_back(MillisecondsBetween(saved, PrintedTime(printed)));
        if (withEntr) {
            const Clock::time_point entrSaved = Clock::now();
            Save(kind, theirs, "save " + std::to_string(save) + "\n");
            const std::string line = NextEntrLine(entr, 10000);
            if (line.empty()) {
                std::fprintf(stderr, "entr ran nothing for save %d\n", save);
                std::exit(1);
            }
            entrTimes.push_back(MillisecondsBetween(entrSaved, PrintedTime(line)));
        }
        // Apart, so that each save is a save of its own; a second run of entr's shows here.
        RunLoopUntil([] { return false; }, std::chrono::milliseconds(250));
        while (withEntr && !NextEntrLine(entr, 0).empty()) {
            ++entrExtraRuns;
        }
    }
    std::printf("Change to launch over %d %s, \"Time\" 60:\n", kSaves,
                kind == SaveKind::kPlain ? "plain saves (written in place, closed)"
                                         : "editor's saves (a temporary renamed over the file)");
    const double ourMedian = Median(ourTimes);
    std::printf("  Ondrel: median %.1f ms, 95th percentile %.1f ms (goal median <= %.0f ms: %s)\n",
                ourMedian, Percentile(ourTimes, 0.95), kGoalMilliseconds,
                ourMedian <= kGoalMilliseconds ? "met" : "NOT met");
    if (withEntr) {
        const double entrMedian = Median(entrTimes);
        std::printf("  entr:   median %.1f ms, 95th percentile %.1f ms (%d extra runs)\n",
                    entrMedian, Percentile(entrTimes, 0.95), entrExtraRuns);
        const double ratio = ourMedian / entrMedian;
        std::printf("  ratio of medians %.2f (goal <= %.1f: %s)\n", ratio, kGoalRatio,
                    ratio <= kGoalRatio ? "met" : "NOT met");
        StopEntr(entr);
    }
    EndProgram();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// ---- Idle cost ----

double ProcessorSeconds() {
    // User and system time of all threads of this process. The programs it launches are not
    // included.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double IdleProcessorSeconds(int seconds) {
    const double before = ProcessorSeconds();
    // One wake-up a second, rather than the usual twenty, keeps the measurement's own cost low.
    // That cost falls on the off and on runs alike, so it drops out of their difference.
    RunLoopUntil([] { return false; }, std::chrono::seconds(seconds), std::chrono::seconds(1));
    return ProcessorSeconds() - before;
}

void MeasureIdleCost(const std::string& configHome, int idleSeconds) {
    const std::string folder = MakeTemporaryDirectory("ondrel-bench-idle-XXXXXX");
    std::vector<std::string> paths;
    for (int directory = 0; directory < kIdleFolders; ++directory) {
        const std::string sub = folder + "/folder-" + std::to_string(directory);
        std::filesystem::create_directory(sub);
        for (const std::string& path : MakeWatchedFiles(sub, kIdleEntriesPerFolder, "file")) {
            paths.push_back(path);
        }
    }
    StartProgram(configHome, ProfileOf(paths, "/bin/true", 0));
    const double off = IdleProcessorSeconds(idleSeconds);

    // Memory is read right before the switch and again before the second idle run, so that
    // whatever that run allocates is not charged to the folders.
    const long heapBefore = HeapInUse();
    const long residentBefore = ResidentBytes();
    const auto toggled = std::chrono::steady_clock::now();
    // SendMessage returns only when the window procedure has handled the command, so the time
    // around it covers that handling; a posted message would measure only the queueing.
    SendMessage(MainWindow, WM_COMMAND, IDM_INSTANT_REACTION, 0);
    const double toggleMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - toggled)
            .count();
    const std::size_t monitored = MonitoredDirectoryCount();
    // The count is made signed before dividing: with an unsigned divisor, memory that shrank would
    // come out as a huge positive number. The quotient is cut to whole bytes.
    const long heapPerFolder = (HeapInUse() - heapBefore) / static_cast<long>(monitored);
    const long residentPerFolder =
        (ResidentBytes() - residentBefore) / static_cast<long>(monitored);
    const double on = IdleProcessorSeconds(idleSeconds);

    std::printf(
        "Idle, %zu entries in %d folders, %d s with no change (one pass of \"Time\" 60 "
        "may fall in it):\n",
        paths.size(), kIdleFolders, idleSeconds);
    std::printf("  processor time: Instant Reaction off %.3f s, on %.3f s; difference %.3f s\n",
                off, on, on - off);
    std::printf(
        "  turning it on: %zu folders monitored in %.0f ms; %ld bytes of heap and %ld bytes "
        "resident a folder (the kernel's inotify watch not counted)\n",
        monitored, toggleMilliseconds, heapPerFolder, residentPerFolder);
    EndProgram();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// ---- A burst ----

std::map<std::string, int>& LaunchesByWord() {
    static std::map<std::string, int> launches;
    return launches;
}
// The parameters hold the entry's row number, so each file has a key of its own. A second launch
// raises the count of its key and adds no new one.
void CountLaunch(const char*, const char* parameters, const char*, int) {
    ++LaunchesByWord()[parameters != nullptr ? parameters : ""];
}
void LaunchReturned(std::uintptr_t) {}
bool RecordsLaunches() {
    return true;
}
const ShellHook kCountingHook{CountLaunch, LaunchReturned, RecordsLaunches};

void MeasureBurst(const std::string& configHome) {
    const std::string folder = MakeTemporaryDirectory("ondrel-bench-burst-XXXXXX");
    const std::vector<std::string> paths = MakeWatchedFiles(folder, kBurstFiles, "burst");
    // Each entry's command names its row: /bin/true N.
    StartProgram(configHome, ProfileOf(paths, "/bin/true #", 1));
    // Installed only once the program is up, and the counts are cleared with it, so that they
    // begin at zero for the burst.
    InstalledShellHook = &kCountingHook;
    LaunchesByWord().clear();
    RunLoopUntil([] { return false; }, std::chrono::milliseconds(300));

    const auto start = std::chrono::steady_clock::now();
    for (int file = 0; file < kBurstFiles; ++file) {
        WriteWholeFile(paths[static_cast<std::size_t>(file)], "burst\n");
        // Spread over the second, as many saves by a build or a checkout come.
        std::this_thread::sleep_until(start + std::chrono::microseconds(900 * (file + 1)));
    }
    const double writing =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The size counts different row numbers, so a file launched twice cannot stand in for one that
    // was not launched.
    const bool allLaunched = RunLoopUntil(
        [] { return LaunchesByWord().size() == static_cast<std::size_t>(kBurstFiles); },
        std::chrono::seconds(30));
    // Measured from before the first save, so it includes the time spent writing.
    const double allIn =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RunLoopUntil([] { return false; }, std::chrono::seconds(1));  // any second launch shows
    int once = 0;
    int more = 0;
    for (const auto& [word, count] : LaunchesByWord()) {
        (count == 1 ? once : more) += 1;
    }
    // A file that was not launched has no key in the map, so it is found by subtraction: 998 once
    // and 1 twice leave 1 never.
    const int never = kBurstFiles - once - more;
    const bool met = allLaunched && once == kBurstFiles;
    std::printf(
        "A burst of %d files saved in %.2f s: %d launched once, %d more than once, %d "
        "never; all in %.2f s after the first save (goal: each exactly once: %s)\n",
        kBurstFiles, writing, once, more, never, allIn, met ? "met" : "NOT met");
    InstalledShellHook = nullptr;
    EndProgram();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The prefix is 15 characters long, and the number starts right after it. Zero, a negative number
// or text that is no number gives 1 second; the first matching argument wins.
int IdleSecondsFrom(int argc, char** argv) {
    for (int at = 1; at < argc; ++at) {
        if (std::strncmp(argv[at], "--idle-seconds=", 15) == 0) {
            return std::max(1, std::atoi(argv[at] + 15));
        }
    }
    return 60;
}

}  // namespace

int main(int argc, char** argv) {
    const int idleSeconds = IdleSecondsFrom(argc, argv);
    const std::string configHome = StartWithOwnConfigHome(argc, argv, "ondrel-bench-config-XXXXXX");
    RegisterResourceScript(&OndrelResources);
    if (InitMainClass(ProgramInstance()) == 0) {
        std::fprintf(stderr, "the window class could not be registered\n");
        return 1;
    }
    MeasureLatency(configHome, SaveKind::kPlain);
    MeasureLatency(configHome, SaveKind::kEditor);
    MeasureBurst(configHome);
    MeasureIdleCost(configHome, idleSeconds);
    std::error_code ignored;
    std::filesystem::remove_all(configHome, ignored);
    return 0;
}
