// SPDX-License-Identifier: GPL-3.0-or-later
// Add File of one file to a list of 10,000 entries, the whole command as the user gives it
// (the Open dialog's answer scripted, the entry's section, "FILES" rewritten, the list box row,
// and the write-out of the profile file), against writing the profile file's bytes once the
// same safe way (temporary file, fsync, rename, fsync of the directory). Goal: at most 2.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/watch_list.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_turn.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "store/preferences.h"
#include "ui/entry_commands/add_files.h"
#include "ui/main_window/load_watch_list.h"
#include "ui/main_window/program_windows.h"
#include "watch_list_bench.h"

namespace {

constexpr int kEntries = 10000;
constexpr int kRounds = 9;
constexpr double kGoal = 2.0;

}  // namespace

int main(int argc, char** argv) {
    const std::string configHome = StartWithOwnConfigHome(argc, argv, "ondrel-bench-config-XXXXXX");
    MakeProgramWindows("OndrelAddFileBench");
    AssociationWarningOn = 0;

    const std::string folder = MakeTemporaryDirectory("ondrel-bench-files-XXXXXX");
    const std::vector<std::string> listed = MakeWatchedFiles(folder, kEntries, "listed");
    const std::vector<std::string> added = MakeWatchedFiles(folder, kRounds, "added");
    const std::string profile = configHome + "/ondrel.ini";
    WriteWholeFile(profile, MakeProfileText(listed));
    LoadWatchList(MainWindow);
    FlushPendingProfileWrites();

    const double addFile = MedianSeconds(
        kRounds,
        [&](int round) {
            {
                // The menu command runs as one message of the loop.
                MessageTurnScope turn;
                AddFilesFromBrowse(MainWindow);
            }
            FlushPendingProfileWrites();
            if (FindEntryByIndex(0) == nullptr ||
                added[round] != FindEntryByIndex(0)->watchedPath) {
                std::fprintf(stderr, "the file was not added\n");
                std::exit(1);
            }
        },
        [&](int round) {
            ScriptOpenDialogAnswers({{false, {added[round]}, ""}});
        });
    const std::string bytes = ReadWholeFile(profile);
    const std::string plain = folder + "/plain.ini";
    const double writeOnce = MedianSeconds(kRounds, [&](int) { WriteOnceDurably(plain, bytes); });
    const double ratio = addFile / writeOnce;

    std::printf("Add File of one file to a list of %d entries, median of %d rounds\n", kEntries,
                kRounds);
    std::printf("  whole command with write-out:        %8.2f ms\n", addFile * 1e3);
    std::printf("  one safe write of the %zu bytes:  %8.2f ms\n", bytes.size(), writeOnce * 1e3);
    std::printf("  ratio Add File / one write:           %8.2f  (goal <= %.0f: %s)\n", ratio, kGoal,
                ratio <= kGoal ? "met" : "NOT met");

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::remove_all(configHome, ignored);
    return 0;
}
