// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the change scan over 10,000 watched files that did not change and, in the same run, a
// plain stat loop over the same files, and prints the ratio (goal: at most 1.5). Then changes
// 100 of the files and times the pass that saves and launches them (/bin/true, which exits at
// once), per changed file. Then the same with launch records off and on, in the same run: the
// unchanged pass (goal: ratio at most 1.05, the records cost nothing when nothing launches),
// and 100 changed files launching a program that prints 1 KiB (goal: time per launch at most
// 1.2 times a launch whose output is not captured).

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/watch_list_bench.h"
#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "core/watch_list.h"
#include "platform/profile/profile.h"
#include "platform/testing/shell_test_seam.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"
#include "scan/change_scan.h"
#include "services/launches/launch_records.h"
#include "store/preferences.h"
#include "ui/main_window/program_windows.h"
#include "ui/main_window/scan_display.h"

namespace {

constexpr int kFileCount = 10000;
constexpr int kChangedCount = 100;
constexpr int kRounds = 9;
constexpr double kGoal = 1.5;
constexpr std::int64_t kFirstTime = 1'500'000'000;

// The main window and its list box as the program has them, offscreen, showing what the scan
// tells.
void MakeWindows() {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "OndrelScanBench";
    if (RegisterClass(&windowClass) == 0) {
        std::fprintf(stderr, "RegisterClass failed\n");
        std::exit(1);
    }
    MainWindow = CreateWindow("OndrelScanBench", "Ondrel", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                              nullptr, nullptr, nullptr, nullptr);
    EntryListBox =
        CreateWindow("Listbox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 0, 0, 640, 480,
                     MainWindow, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    if (MainWindow == nullptr || EntryListBox == nullptr) {
        std::fprintf(stderr, "CreateWindow failed\n");
        std::exit(1);
    }
    InstallScanDisplay();
}

// One group per file with the first file in row 0, each row showing its entry.
std::vector<WatchEntry*> WatchFiles(const std::vector<std::string>& paths) {
    std::vector<WatchEntry*> entries(paths.size());
    for (std::size_t i = paths.size(); i-- > 0;) {
        auto* entry = new WatchEntry;
        InitEntry(*entry, paths[i]);
        CopyToField(entry->commandLine, "/bin/true");
        entries[i] = entry;
        WatchList = new WatchGroup{WatchList, entry};
    }
    for (WatchEntry* entry : entries) {
        const std::string line = FormatListLine(*entry);
        SendMessage(EntryListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    return entries;
}

long sink = 0;  // keeps the stat loop from being optimised away

constexpr double kRecordsGoal = 1.05;
constexpr double kCaptureGoal = 1.2;
constexpr int kLaunchRounds = 7;

// Runs the loop until every recorded launch has ended and no child is left to reap.
void WaitForLaunchesToEnd() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const auto anyRunning = [] {
        for (const ProgramLaunch& launch : LaunchRecordsNewestFirst()) {
            if (launch.outcome == LaunchOutcome::Running) {
                return true;
            }
        }
        return false;
    };
    // Without records there is nothing to look at: the children end within this time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    do {
        RunUntilIdle();
        usleep(2000);
    } while ((anyRunning() || std::chrono::steady_clock::now() < until) &&
             std::chrono::steady_clock::now() < deadline);
}

struct RecordingCosts {
    double unchangedRatio;  // pass over unchanged files, records on / off
    double launchRatio;     // time per launch, captured / not captured
    double launchOn;        // seconds per launch with records on
    double launchOff;       // seconds per launch with records off
};

// The unchanged pass with records off and on, in turn, round after round.
double UnchangedPassRatio() {
    std::vector<double> times[2];
    for (int round = 0; round < kRounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const int on = (turn + round) % 2;
            RecordLaunches(on != 0);
            times[on].push_back(SecondsOf([] { ScanWatchList(MainWindow, FALSE); }));
        }
    }
    RecordLaunches(true);
    return Median(times[1]) / Median(times[0]);
}

// The changed entries launch a script that prints 1 KiB; each round changes them again and
// times the pass with records off and on, in turn (which comes first changes each round).
RecordingCosts MeasureRecording(const std::vector<std::string>& paths,
                                const std::vector<WatchEntry*>& entries,
                                const std::string& printer) {
    const double unchangedRatio = UnchangedPassRatio();
    std::vector<double> launches[2];
    for (int i = 0; i < kChangedCount; ++i) {
        CopyToField(entries[i * (kFileCount / kChangedCount)]->commandLine, printer);
    }
    // The uncaptured output would reach our own: it goes to /dev/null meanwhile.
    std::fflush(stdout);
    const int savedOutput = dup(1);
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, 1);
    for (int round = 0; round < kLaunchRounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const int on = (turn + round) % 2;
            RecordLaunches(on != 0);
            for (int i = 0; i < kChangedCount; ++i) {
                const int changed = i * (kFileCount / kChangedCount);
                SetModifiedTime(paths[changed],
                                kFirstTime + changed * 12'347L + 86'400 * (2 + round * 2 + turn));
            }
            launches[on].push_back(SecondsOf([] { ScanWatchList(MainWindow, FALSE); }) /
                                   kChangedCount);
            WaitForLaunchesToEnd();
        }
    }
    dup2(savedOutput, 1);
    close(savedOutput);
    close(nothing);
    RecordLaunches(true);
    const double launchOn = Median(launches[1]);
    const double launchOff = Median(launches[0]);
    return {unchangedRatio, launchOn / launchOff, launchOn, launchOff};
}

}  // namespace

int main(int argc, char** argv) {
    // The passes save entries: into a profile of their own, never the user's.
    const std::string configHome = StartWithOwnConfigHome(argc, argv, "ondrel-bench-config-XXXXXX");
    MakeWindows();
    AssociationWarningOn = 0;

    const std::string directory = MakeTemporaryDirectory("ondrel-bench-scan-XXXXXX");
    const std::vector<std::string> paths = MakeWatchedFiles(directory, kFileCount, "watched-file");
    SpreadModifiedTimes(paths, kFirstTime, 12'347);
    const std::vector<WatchEntry*> entries = WatchFiles(paths);
    // A first pass of each, so that both find the directory entries cached.
    sink += StatPass(paths);
    ScanWatchList(MainWindow, FALSE);

    std::vector<double> statTimes;
    std::vector<double> scanTimes;
    for (int round = 0; round < kRounds; ++round) {
        statTimes.push_back(SecondsOf([&] { sink += StatPass(paths); }));
        scanTimes.push_back(SecondsOf([&] { ScanWatchList(MainWindow, FALSE); }));
    }
    const double statTime = Median(statTimes);
    const double scanTime = Median(scanTimes);
    const double ratio = scanTime / statTime;

    // Every hundredth file is written again, a day later.
    for (int i = 0; i < kChangedCount; ++i) {
        const int changed = i * (kFileCount / kChangedCount);
        SetModifiedTime(paths[changed], kFirstTime + changed * 12'347L + 86'400);
    }
    const double changedPassTime = SecondsOf([&] { ScanWatchList(MainWindow, FALSE); });
    const double writeOutTime = SecondsOf([] { FlushPendingProfileWrites(); });
    int taken = 0;
    for (int i = 0; i < kChangedCount; ++i) {
        const WatchEntry& entry = *entries[i * (kFileCount / kChangedCount)];
        taken +=
            entry.stamp.time == kFirstTime + i * (kFileCount / kChangedCount) * 12'347L + 86'400;
    }

    std::printf("%d watched files, median of %d rounds (TZ=%s)\n", kFileCount, kRounds,
                std::getenv("TZ") != nullptr ? std::getenv("TZ") : "unset");
    std::printf("  stat loop:                  %8.2f ms  (%.0f ns a file)\n", statTime * 1e3,
                statTime * 1e9 / kFileCount);
    std::printf("  ScanWatchList, no change:   %8.2f ms  (%.0f ns a file)\n", scanTime * 1e3,
                scanTime * 1e9 / kFileCount);
    std::printf("  ratio scan / stat:          %8.2f  (goal <= %.1f: %s)\n", ratio, kGoal,
                ratio <= kGoal ? "met" : "NOT met");
    std::printf("  pass with %d changed files: %8.2f ms  (%.2f ms a changed file, %d taken)\n",
                kChangedCount, changedPassTime * 1e3, changedPassTime * 1e3 / kChangedCount, taken);
    std::printf("  writing out the profile:    %8.2f ms\n", writeOutTime * 1e3);

    const std::string printer = directory + "/print-1k.sh";
    WriteWholeFile(printer, "#!/bin/sh\nprintf '%01023d\\n' 0\n");
    chmod(printer.c_str(), 0755);
    const RecordingCosts costs = MeasureRecording(paths, entries, printer);
    std::printf("launch records off and on in turn, median of %d rounds (%d with launches)\n",
                kRounds, kLaunchRounds);
    std::printf("  ratio unchanged pass on / off: %6.3f  (goal <= %.2f: %s)\n",
                costs.unchangedRatio, kRecordsGoal,
                costs.unchangedRatio <= kRecordsGoal ? "met" : "NOT met");
    std::printf("  launch printing 1 KiB, off:  %8.3f ms\n", costs.launchOff * 1e3);
    std::printf("  launch printing 1 KiB, on:   %8.3f ms\n", costs.launchOn * 1e3);
    std::printf("  ratio captured / not:        %8.3f  (goal <= %.1f: %s)\n", costs.launchRatio,
                kCaptureGoal, costs.launchRatio <= kCaptureGoal ? "met" : "NOT met");

    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    std::filesystem::remove_all(configHome, ignored);
    return sink == 42 ? 2 : 0;
}
