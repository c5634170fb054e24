// SPDX-License-Identifier: GPL-3.0-or-later
// What the periodic pass's change rule costs a pass over files that did not change: the rule
// of the passes (the stamp text or the full modification time, to the nanosecond) against the
// stamp text alone, in the same run, over the same list (goal: at most 1.02). For an
// unchanged file both compare two equal times and make no text; the passes' rule adds the
// comparison of the two full times. Each pass is the scan's own loop of CheckEntry over the
// list with one rule; the rounds alternate the rules and change their order every round, so
// that a drift of the machine's load falls on both. Also printed: the periodic pass itself
// (ScanWatchList) against the text-only loop, and the decision alone (DecideEntryStep over
// readings already made, no file read), where nothing hides the rule's cost.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/watch_list_bench.h"
#include "core/watch_entry.h"
#include "core/watch_list.h"
#include "platform/files/local_time.h"
#include "scan/change_scan.h"
#include "scan/entry_check.h"
#include "scan/entry_reading.h"
#include "scan/entry_step.h"
#include "store/preferences.h"
#include "ui/entry_commands/free_group_chain.h"
#include "ui/main_window/program_windows.h"

namespace {

constexpr double kGoal = 1.02;
constexpr std::int64_t kFirstTime = 1'500'000'000;

long sink = 0;  // keeps the decisions from being optimised away

// What ScanWatchList brings into the cache of the next entry while it reads a file.
void FetchNextEntry(EntryWalk walk) {
    StepWalk(walk);
    if (walk.entry != nullptr) {
        __builtin_prefetch(walk.entry->watchedPath);
        __builtin_prefetch(&walk.entry->stamp);
        __builtin_prefetch(&walk.entry->stamp.modifiedNanoseconds);
        __builtin_prefetch(&walk.entry->nextEntry);
    }
}

// A periodic pass over a list of files on a local disk, as ScanWatchList makes it, by the
// rule; gives the number of launches, which must stay 0.
int PassBy(ChangeRule rule) {
    BeginTimeConversions();
    int launches = 0;
    int row = 0;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        FetchNextEntry(walk);
        WatchEntry& entry = *walk.entry;
        const EntryReading reading = ReadInPlace(entry.watchedPath, entry.stamp);
        launches += CheckEntry(MainWindow, PassKind::kRunning, entry, row, reading, rule) ? 1 : 0;
        ++row;
    }
    return launches;
}

struct Medians {
    double text = 0;
    double rule = 0;
    double scan = 0;
};

void MeasurePasses(const std::string& root, int count) {
    const std::string folder = root + "/files-" + std::to_string(count);
    std::filesystem::create_directory(folder);
    const std::vector<std::string> paths = MakeWatchedFiles(folder, count, "watched-file");
    for (std::size_t i = 0; i < paths.size(); ++i) {  // a time each, with a fraction of its second
        SetModifiedTime(paths[i], kFirstTime + static_cast<std::int64_t>(i) * 12'347,
                        static_cast<long>(i % 1000) * 999'983);
    }
    WatchEachFile(paths);
    // A first pass of each, so that all find the directory entries cached.
    int launches = PassBy(ChangeRule::kStampText) + PassBy(ChangeRule::kStampTextOrFullTime);
    ScanWatchList(MainWindow, FALSE);

    const int rounds = count > 10'000 ? 21 : 61;
    std::vector<double> textTimes;
    std::vector<double> ruleTimes;
    std::vector<double> scanTimes;
    for (int round = 0; round < rounds; ++round) {
        const auto text = [&] {
            textTimes.push_back(SecondsOf([&] { launches += PassBy(ChangeRule::kStampText); }));
        };
        const auto rule = [&] {
            ruleTimes.push_back(
                SecondsOf([&] { launches += PassBy(ChangeRule::kStampTextOrFullTime); }));
        };
        RunInTurn(round, text, rule);
        scanTimes.push_back(SecondsOf([] { ScanWatchList(MainWindow, FALSE); }));
    }
    const Medians medians{Median(textTimes), Median(ruleTimes), Median(scanTimes)};
    const double ratio = medians.rule / medians.text;
    std::printf(
        "  %6d files: text alone %7.2f ms (%4.0f ns a file), text or full time %7.2f ms; "
        "ratio %.3f (goal <= %.2f: %s); ScanWatchList / text alone %.3f%s\n",
        count, medians.text * 1e3, medians.text * 1e9 / count, medians.rule * 1e3, ratio, kGoal,
        ratio <= kGoal ? "met" : "NOT met", medians.scan / medians.text,
        launches != 0 ? "  (A FILE WAS LAUNCHED: the files changed)" : "");

    FreeGroupChain(WatchList, FALSE);
    WatchList = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Made-up entries and unchanged readings, each with a time of its own and a fraction of its
// second, as a reading of a found file gives them.
struct Decisions {
    std::vector<WatchEntry> entries;
    std::vector<EntryReading> readings;
};

Decisions MakeDecisions(int count) {
    Decisions decisions;
    decisions.entries.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        FileStamp stamp;
        stamp.size = 100;
        stamp.modified = kFirstTime + static_cast<std::int64_t>(i) * 12'347;
        stamp.time = stamp.modified - stamp.modified % 2;
        stamp.modifiedNanoseconds = (i % 1000) * 999'983;
        stamp.zoneMark = TimeZoneMark();
        decisions.entries[static_cast<std::size_t>(i)].stamp = stamp;
        decisions.readings.push_back({true, 0, stamp});
    }
    return decisions;
}

long DecideAll(const Decisions& decisions, ChangeRule rule, int repeats) {
    long steps = 0;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        for (std::size_t i = 0; i < decisions.entries.size(); ++i) {
            steps += static_cast<long>(DecideEntryStep(decisions.entries[i], decisions.readings[i],
                                                       PassKind::kRunning, rule));
        }
    }
    return steps;
}

void MeasureDecisions(int count) {
    const Decisions decisions = MakeDecisions(count);
    std::vector<double> textTimes;
    std::vector<double> ruleTimes;
    const int repeats = 100'000 / count;  // a measurable time for a list in the cache too
    for (int round = 0; round < 41; ++round) {
        const auto text = [&] {
            textTimes.push_back(
                SecondsOf([&] { sink += DecideAll(decisions, ChangeRule::kStampText, repeats); }));
        };
        const auto rule = [&] {
            ruleTimes.push_back(SecondsOf(
                [&] { sink += DecideAll(decisions, ChangeRule::kStampTextOrFullTime, repeats); }));
        };
        RunInTurn(round, text, rule);
    }
    const double text = Median(textTimes);
    const double rule = Median(ruleTimes);
    std::printf(
        "  the decision alone, %d entries: text alone %.2f ns an entry, text or full time "
        "%.2f ns; ratio %.2f\n",
        count, text * 1e9 / (count * repeats), rule * 1e9 / (count * repeats), rule / text);
}

}  // namespace

int main(int argc, char** argv) {
    // No pass here should save anything; if one did, it would go to a profile of its own.
    const std::string configHome = StartWithOwnConfigHome(argc, argv, "ondrel-bench-config-XXXXXX");
    MakeProgramWindows("OndrelChangeRuleBench");
    AssociationWarningOn = 0;
    const std::string root = MakeTemporaryDirectory("ondrel-bench-rule-XXXXXX");
    std::printf(
        "Unchanged pass, the passes' rule / the stamp text alone (median of rounds, TZ=%s)\n",
        std::getenv("TZ") != nullptr ? std::getenv("TZ") : "unset");
    for (const int count : {10'000, 100'000}) {
        MeasurePasses(root, count);
    }
    MeasureDecisions(1'000);  // in the cache: the work of the rule alone
    MeasureDecisions(100'000);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::filesystem::remove_all(configHome, ignored);
    return sink == 42 ? 2 : 0;
}
