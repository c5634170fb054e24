// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up load (LoadWatchList: "FILES" read, one entry per path with its stamp and its
// section, a list box row each, and the start-up scan) of 1,000 and of 10,000 entries, each run
// on a profile file the engine has not seen yet, as at a real start. Printed: the time per
// entry at both sizes, and the ratio to reading and splitting the same file once.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/watch_list.h"
#include "platform/window/user.h"
#include "store/preferences.h"
#include "ui/entry_commands/free_group_chain.h"
#include "ui/main_window/load_watch_list.h"
#include "ui/main_window/program_windows.h"
#include "watch_list_bench.h"

namespace {

constexpr int kRounds = 9;

struct LoadTimes {
    int entries;
    double load;   // seconds
    double split;  // seconds
};

void ForgetList() {
    FreeGroupChain(WatchList, FALSE);
    WatchList = nullptr;
    SendMessage(EntryListBox, LB_RESETCONTENT, 0, 0);
}

LoadTimes MeasureLoad(const std::string& root, int entries, long& checksum) {
    // A configuration folder per size: the profile is always "ondrel.ini".
    const std::string configHome = root + "/config-" + std::to_string(entries);
    std::filesystem::create_directory(configHome);
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    const std::string folder = root + "/files-" + std::to_string(entries);
    std::filesystem::create_directory(folder);
    const std::vector<std::string> paths = MakeWatchedFiles(folder, entries, "watched");
    const std::string profile = configHome + "/ondrel.ini";
    const std::string text = MakeProfileText(paths);
    // Each run finds a file written anew, which the engine reads and parses again.
    auto writeProfile = [&](int) {
        ForgetList();
        std::filesystem::remove(profile);
        WriteWholeFile(profile, text);
    };
    LoadTimes times{entries, 0, 0};
    times.load = MedianSeconds(
        kRounds,
        [&](int) {
            LoadWatchList(MainWindow);
            checksum += SendMessage(EntryListBox, LB_GETCOUNT, 0, 0);
        },
        writeProfile);
    if (SendMessage(EntryListBox, LB_GETCOUNT, 0, 0) != entries) {
        std::fprintf(stderr, "the load made %ld rows, not %d\n",
                     static_cast<long>(SendMessage(EntryListBox, LB_GETCOUNT, 0, 0)), entries);
        std::exit(1);
    }
    times.split = MedianSeconds(kRounds, [&](int) { checksum += ReadAndSplit(profile); });
    ForgetList();
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    // Each size then takes a configuration folder of its own inside this one.
    const std::string root = StartWithOwnConfigHome(argc, argv, "ondrel-bench-load-XXXXXX");
    MakeProgramWindows("OndrelLoadBench");
    AssociationWarningOn = 0;

    long checksum = 0;
    const LoadTimes small = MeasureLoad(root, 1000, checksum);
    const LoadTimes large = MeasureLoad(root, 10000, checksum);

    std::printf("start-up load, median of %d rounds\n", kRounds);
    for (const LoadTimes& times : {small, large}) {
        std::printf(
            "  %5d entries: %8.2f ms, %6.2f us an entry; reading and splitting the file once "
            "%6.2f ms; ratio %.1f\n",
            times.entries, times.load * 1e3, times.load * 1e6 / times.entries, times.split * 1e3,
            times.load / times.split);
    }
    std::printf("  per entry at 10,000 / at 1,000: %.2f (linear is 1)\n",
                (large.load / large.entries) / (small.load / small.entries));

    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::printf("(checksum %ld)\n", checksum);
    return 0;
}
