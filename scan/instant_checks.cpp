// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/instant_checks.h"

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/text_field.h"
#include "core/watch_list.h"
#include "platform/files/local_time.h"
#include "scan/change_scan.h"
#include "scan/entry_check.h"
#include "scan/entry_looks.h"
#include "scan/scan_outlet.h"
#include "services/watching/directory_monitors.h"
#include "services/watching/file_notices.h"
#include "store/preferences.h"

namespace {

// The main window the watch limit was told to: once a session is enough.
HWND watchLimitToldTo = nullptr;

// Entries in the same directory share one element, and paths without a '/' add none.
std::set<std::string> WatchedDirectories() {
    std::set<std::string> directories;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        std::string directory = MonitoredDirectoryOf(FieldText(walk.entry->watchedPath));
        if (!directory.empty()) {
            directories.insert(std::move(directory));
        }
    }
    return directories;
}

bool NameHoldsWildcard(std::string_view path) {
    return path.substr(path.rfind('/') + 1).find_first_of("*?") != std::string_view::npos;
}

// The paths that settled, and their directories for the entries whose name is a pattern.
struct NoticedPaths {
    std::unordered_set<std::string> paths;
    std::unordered_set<std::string> directories;

    bool Name(std::string_view path) const {
        if (paths.count(std::string(path)) != 0) {
            return true;
        }
        return NameHoldsWildcard(path) && directories.count(MonitoredDirectoryOf(path)) != 0;
    }
};

NoticedPaths TakeNoticedPaths() {
    NoticedPaths noticed;
    for (std::string& path : TakeSettledPaths()) {
        // The directory is taken first, because the next line moves the path's text away.
        noticed.directories.insert(MonitoredDirectoryOf(path));
        noticed.paths.insert(std::move(path));
    }
    return noticed;
}

}  // namespace

std::string PassIntervalText() {
    if (ScanIntervalSeconds == 1) {
        return "every second";
    }
    return "every " + std::to_string(ScanIntervalSeconds) + " seconds";
}

std::string MonitoredDirectoryOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return "";
    }
    return std::string(path.substr(0, slash + 1));
}

void FollowWatchedDirectories(HWND mainWindow) {
    if (InstantReactionOn == 0) {
        return;
    }
    // A directory on a network or user-space mount is never monitored; the mount table is the
    // one the last pass read (every pass reads it again).
    const std::set<std::string> wanted = WatchedDirectories();
    for (const std::string& directory : MonitoredDirectories()) {
        if (wanted.count(directory) == 0) {
            StopMonitoringDirectory(directory);
        }
    }
    bool limitReached = false;
    for (const std::string& directory : wanted) {
        limitReached =
            MonitorDirectory(directory) == MonitorState::kWatchLimitReached || limitReached;
    }
    // Told after the walk, and marked told first: the box's loop may run a pass, which
    // follows the directories again.
    if (limitReached && watchLimitToldTo != mainWindow) {
        watchLimitToldTo = mainWindow;
        TellWatchLimitReached(mainWindow, InotifyWatchLimit());
    }
}

void StopFollowingDirectories() {
    StopMonitoringAllDirectories();
}

void CheckNoticedPaths(HWND mainWindow) {
    const NoticedPaths noticed = TakeNoticedPaths();
    const bool lost = NoticesWereLost();
    // Paused, a notice is forgotten: resuming takes the stamps as they are then.
    if (WatchingPausedOn != 0) {
        return;
    }
    // Any file may have changed unnoticed: the pass looks at every one, and follows the
    // directories again, so that a monitor that went is made again or its entries polled.
    if (lost) {
        ScanWatchList(mainWindow, FALSE);
        return;
    }
    if (noticed.paths.empty()) {
        return;
    }
    BeginTimeConversions();
    int row = 0;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        if (noticed.Name(FieldText(walk.entry->watchedPath))) {
            NoteEntryLooked(FieldText(walk.entry->watchedPath));
            CheckEntry(mainWindow, PassKind::kRunning, *walk.entry, row, ReadEntryFile(*walk.entry),
                       ChangeRule::kStampTextOrFullReading);
        }
        ++row;
    }
}

bool EntryCheckedInstantly(const WatchEntry& entry) {
    return InstantReactionOn != 0 &&
           DirectoryMonitored(MonitoredDirectoryOf(FieldText(entry.watchedPath)));
}
