// SPDX-License-Identifier: GPL-3.0-or-later
// Polling over a slow mount: the project's slow file system answering each request after 1 ms,
// 10,000 files (ONDREL_BENCH_SLOW_FILES to change it). A plain stat loop over the mount is the
// baseline. The files looked up together, and a whole periodic pass of the program over them,
// must each take at most 0.05 of it; during the pass, the program's thread must answer the
// window system at least every 50 ms.

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/watch_list_bench.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "core/watch_list.h"
#include "scan/change_scan.h"
#include "services/watching/batch_stat.h"
#include "store/preferences.h"
#include "tests/support/slow_mount.h"
#include "ui/entry_commands/free_group_chain.h"
#include "ui/main_window/program_windows.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::microseconds kRequestDelay{1000};
constexpr double kGoalRatio = 0.05;
constexpr double kGoalLongestStretchMilliseconds = 50;

Clock::time_point LastTurn;
double LongestStretch = 0;  // seconds
bool Measuring = false;

void TakeWaitingTurn() {
    const Clock::time_point now = Clock::now();
    LongestStretch =
        std::max(LongestStretch, std::chrono::duration<double>(now - LastTurn).count());
    LastTurn = now;
}

void StartStretches() {
    LongestStretch = 0;
    LastTurn = Clock::now();
}

// A call posted to Qt's queue runs whenever the thread processes the window system's events;
// posted again each time, it tells how long the thread went without doing so.
void AnswerAndPostAgain() {
    if (Measuring) {
        TakeWaitingTurn();
        QTimer::singleShot(0, AnswerAndPostAgain);
    }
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

void PrintRatio(const char* what, double seconds, double statLoop) {
    const double ratio = seconds / statLoop;
    std::printf("  %-28s %.3f s: %.4fx the stat loop (goal <= %.2fx) %s\n", what, seconds, ratio,
                kGoalRatio, ratio <= kGoalRatio ? "ok" : "MISSED");
}

void PrintStretch(const char* what) {
    const double stretch = LongestStretch * 1000;
    std::printf("  longest stretch without answering, %s: %.1f ms (goal <= %.0f ms) %s\n", what,
                stretch, kGoalLongestStretchMilliseconds,
                stretch <= kGoalLongestStretchMilliseconds ? "ok" : "MISSED");
}

double MeasureBatch(const std::vector<std::string>& paths) {
    std::vector<BatchedLookUp> lookUps(paths.size());
    for (std::size_t index = 0; index < paths.size(); ++index) {
        lookUps[index].path = paths[index].c_str();
    }
    StartStretches();
    const double seconds = SecondsOf([&] {
        LookUpFilesTogether(lookUps.data(), lookUps.size(), kBatchDeadlineMilliseconds,
                            TakeWaitingTurn);
    });
    TakeWaitingTurn();  // the stretch from the last turn to the end
    return seconds;
}

// Entries whose files have not answered yet, as a start-up on a slow mount leaves them: the
// first pass takes their stamps, and a second one finds them unchanged.
void WatchWithoutReading(const std::vector<std::string>& paths) {
    for (std::size_t i = paths.size(); i-- > 0;) {
        auto* entry = new WatchEntry;
        InitEntryUnread(*entry, paths[i]);
        entry->awaitingAnswer = true;
        CopyToField(entry->commandLine, "/bin/true");
        WatchList = new WatchGroup{WatchList, entry};
    }
}

double MeasurePass() {
    Measuring = true;
    StartStretches();
    QTimer::singleShot(0, AnswerAndPostAgain);
    const double seconds = SecondsOf([] { ScanWatchList(MainWindow, FALSE); });
    TakeWaitingTurn();
    Measuring = false;
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string configHome = StartWithOwnConfigHome(argc, argv, "ondrel-bench-config-XXXXXX");
    MakeProgramWindows("OndrelSlowMountBench");
    AssociationWarningOn = 0;
    SlowMount mount(ONDREL_SLOW_FS_PATH, kRequestDelay);
    if (!mount.Mounted()) {
        std::printf("slow mount: skipped: %s\n", mount.Failure().c_str());
        return 0;
    }
    const int count = FileCount();
    const std::vector<std::string> paths = MakeFiles(mount, count);
    std::printf("slow mount, %d files, %lld us per request\n", count,
                static_cast<long long>(kRequestDelay.count()));

    const double statLoop = SecondsOf([&] { StatPass(paths); });
    std::printf("  stat loop                    %.3f s\n", statLoop);
    PrintRatio("looked up together", MeasureBatch(paths), statLoop);
    PrintStretch("together");

    WatchWithoutReading(paths);
    PrintRatio("first pass (stamps taken)", MeasurePass(), statLoop);
    PrintStretch("first pass");
    PrintRatio("periodic pass, no change", MeasurePass(), statLoop);
    PrintStretch("periodic pass");

    FreeGroupChain(WatchList, FALSE);
    WatchList = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(configHome, ignored);
    return 0;
}
