// SPDX-License-Identifier: GPL-3.0-or-later
// A drop of 2,500 and of 10,000 files on the main window (WM_DROPFILES as one message of the
// loop: the files read from the drop, their stamps, a section each, "FILES" rewritten, a list
// box row each) and the write-out of the profile that follows, each on an empty list. Printed:
// the time per file at both sizes and their ratio. Goal: linear, the ratio about 1.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/watch_list.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_turn.h"
#include "platform/shell/drop_handles.h"
#include "platform/window/user.h"
#include "store/preferences.h"
#include "ui/entry_commands/free_group_chain.h"
#include "ui/main_window/dropped_files.h"
#include "ui/main_window/program_windows.h"
#include "watch_list_bench.h"

namespace {

constexpr int kRounds = 5;
constexpr double kGoal = 1.5;

struct DropTime {
    int files;
    double seconds;
};

void ForgetList(const std::string& profile) {
    FreeGroupChain(WatchList, FALSE);
    WatchList = nullptr;
    SendMessage(EntryListBox, LB_RESETCONTENT, 0, 0);
    FlushPendingProfileWrites();
    std::filesystem::remove(profile);
}

DropTime MeasureDrop(const std::string& root, int files) {
    // A configuration folder per size: the profile is always "ondrel.ini".
    const std::string configHome = root + "/config-" + std::to_string(files);
    std::filesystem::create_directory(configHome);
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    const std::string folder = root + "/files-" + std::to_string(files);
    std::filesystem::create_directory(folder);
    const std::vector<std::string> paths = MakeWatchedFiles(folder, files, "dropped");
    const std::string profile = configHome + "/ondrel.ini";
    const double seconds = MedianSeconds(
        kRounds,
        [&](int) {
            {
                MessageTurnScope turn;
                AddDroppedFiles(MakeDropHandle(paths), MainWindow);
            }
            FlushPendingProfileWrites();
            if (SendMessage(EntryListBox, LB_GETCOUNT, 0, 0) != files) {
                std::fprintf(stderr, "the drop made %ld rows, not %d\n",
                             static_cast<long>(SendMessage(EntryListBox, LB_GETCOUNT, 0, 0)),
                             files);
                std::exit(1);
            }
        },
        [&](int) { ForgetList(profile); });
    ForgetList(profile);
    return {files, seconds};
}

}  // namespace

int main(int argc, char** argv) {
    // Each size then takes a configuration folder of its own inside this one.
    const std::string root = StartWithOwnConfigHome(argc, argv, "ondrel-bench-drop-XXXXXX");
    MakeProgramWindows("OndrelDropBench");
    AssociationWarningOn = 0;

    const DropTime small = MeasureDrop(root, 2500);
    const DropTime large = MeasureDrop(root, 10000);

    std::printf("a drop on an empty list with its write-out, median of %d rounds\n", kRounds);
    for (const DropTime& time : {small, large}) {
        std::printf("  %5d files: %8.2f ms, %6.2f us a file\n", time.files, time.seconds * 1e3,
                    time.seconds * 1e6 / time.files);
    }
    const double ratio = (large.seconds / large.files) / (small.seconds / small.files);
    std::printf("  per file at 10,000 / at 2,500: %.2f (linear is 1; goal at most %.1f): %s\n",
                ratio, kGoal, ratio <= kGoal ? "met" : "NOT MET");

    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}
