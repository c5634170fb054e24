// Runs the change scan over 10,000 watched files that did not change and, in the same run, a
// plain stat loop over the same files, and prints the ratio (goal: at most 1.5). Then changes
// 100 of the files and times the pass that saves and launches them (/bin/true, which exits at
// once), per changed file.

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
#include "platform/window/user.h"
#include "scan/change_scan.h"
#include "scan/program_windows.h"
#include "store/preferences.h"

namespace {

constexpr int kFileCount = 10000;
constexpr int kChangedCount = 100;
constexpr int kRounds = 9;
constexpr double kGoal = 1.5;
constexpr std::int64_t kFirstTime = 1'500'000'000;

// The main window and its list box as the program has them, offscreen.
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

    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    std::filesystem::remove_all(configHome, ignored);
    return sink == 42 ? 2 : 0;
}
