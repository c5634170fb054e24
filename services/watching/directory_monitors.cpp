// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/watching/directory_monitors.h"

#include <glib-unix.h>
#include <glib.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "services/watching/file_notice_hook.h"
#include "services/watching/file_notices.h"
#include "services/watching/mount_kinds.h"

namespace {

// What the kernel tells of a monitored directory: its files written, closed after writing,
// made, deleted, given attributes, moved in or out; the directory itself deleted, moved or
// unmounted. Only directories are watched.
constexpr std::uint32_t kWatchedEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE |
                                         IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                         IN_MOVE_SELF | IN_ONLYDIR;
// The events after which the kernel's watch no longer follows the directory as named.
constexpr std::uint32_t kDirectoryGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

// One inotify instance for every monitor, read from GLib's main context, which the toolkit's
// event dispatch runs (also inside a wait that delivers nothing to the program: a read only
// records). Two texts of one directory ("a/" and "a//") share the kernel's watch.
struct Monitors {
    int instance = -1;
    guint source = 0;
    std::map<std::string, int> watchOf;                  // directory -> watch
    std::map<int, std::set<std::string>> directoriesOf;  // watch -> its directories
    std::map<std::string, MonitorState> lastState;       // of the last request for each directory
};

Monitors& Table() {
    static Monitors monitors;
    return monitors;
}

// The watch ended (the directory deleted, moved or unmounted, or the kernel dropped it):
// its directories are gone, which is a loss of notices while they are still wanted.
void EndWatch(int watch) {
    Monitors& monitors = Table();
    const auto found = monitors.directoriesOf.find(watch);
    if (found == monitors.directoriesOf.end()) {
        return;  // one the program ended itself
    }
    for (const std::string& directory : found->second) {
        monitors.watchOf.erase(directory);
        monitors.lastState[directory] = MonitorState::kLost;
    }
    monitors.directoriesOf.erase(found);
    inotify_rm_watch(monitors.instance, watch);
    RecordLostNotices();
}

void RecordEvent(const inotify_event& event) {
    if ((event.mask & IN_Q_OVERFLOW) != 0) {
        RecordLostNotices();
        return;
    }
    if (event.len > 0 && event.name[0] != '\0') {
        const auto found = Table().directoriesOf.find(event.wd);
        if (found != Table().directoriesOf.end()) {
            // A writer's close, or a rename into place, ends its save.
            const NoticeKind kind = (event.mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) != 0
                                        ? NoticeKind::kFinished
                                        : NoticeKind::kChanging;
            for (const std::string& directory : found->second) {
                const bool endsInSlash = directory.back() == '/';
                RecordFileNotice(directory + (endsInSlash ? "" : "/") + event.name, kind);
            }
        }
        return;
    }
    if ((event.mask & kDirectoryGone) != 0) {
        EndWatch(event.wd);
    }
}

gboolean ReadEvents(gint instance, GIOCondition, gpointer) {
    alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (;;) {
        const ssize_t got = read(instance, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            RecordEvent(*event);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return G_SOURCE_CONTINUE;
}

int Instance() {
    Monitors& monitors = Table();
    if (monitors.instance < 0) {
        monitors.instance = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (monitors.instance >= 0) {
            monitors.source = g_unix_fd_add(monitors.instance, G_IO_IN, ReadEvents, nullptr);
        }
    }
    return monitors.instance;
}

MonitorState StateOfError(int error) {
    switch (error) {
        case ENOSPC:
            return MonitorState::kWatchLimitReached;
        case ENOENT:
        case ENOTDIR:
            return MonitorState::kMissing;
        default:
            return MonitorState::kRefused;
    }
}

MonitorState StartMonitor(const std::string& directory) {
    if (!OnLocalFileSystem(directory.c_str())) {
        return MonitorState::kNotLocal;
    }
    if (InstalledFileNoticeHook != nullptr &&
        InstalledFileNoticeHook->refusesWatch(directory.c_str())) {
        return MonitorState::kWatchLimitReached;
    }
    const int instance = Instance();
    if (instance < 0) {
        return MonitorState::kRefused;
    }
    const int watch = inotify_add_watch(instance, directory.c_str(), kWatchedEvents);
    if (watch < 0) {
        return StateOfError(errno);
    }
    Monitors& monitors = Table();
    monitors.watchOf[directory] = watch;
    monitors.directoriesOf[watch].insert(directory);
    return MonitorState::kWatching;
}

}  // namespace

MonitorState MonitorDirectory(const std::string& directory) {
    Monitors& monitors = Table();
    if (monitors.watchOf.count(directory) != 0) {
        return MonitorState::kWatching;
    }
    const MonitorState state = StartMonitor(directory);
    monitors.lastState[directory] = state;
    return state;
}

bool DirectoryMonitored(const std::string& directory) {
    return Table().watchOf.count(directory) != 0;
}

MonitorState LastMonitorState(const std::string& directory) {
    const auto found = Table().lastState.find(directory);
    return found != Table().lastState.end() ? found->second : MonitorState::kMissing;
}

void StopMonitoringDirectory(const std::string& directory) {
    Monitors& monitors = Table();
    monitors.lastState.erase(directory);
    const auto found = monitors.watchOf.find(directory);
    if (found == monitors.watchOf.end()) {
        return;
    }
    const int watch = found->second;
    monitors.watchOf.erase(found);
    std::set<std::string>& sharing = monitors.directoriesOf[watch];
    sharing.erase(directory);
    if (sharing.empty()) {
        // Taken off first: the kernel's IN_IGNORED for it then names no watch of ours.
        monitors.directoriesOf.erase(watch);
        inotify_rm_watch(monitors.instance, watch);
    }
}

void StopMonitoringAllDirectories() {
    Monitors& monitors = Table();
    if (monitors.source != 0) {
        g_source_remove(monitors.source);
    }
    if (monitors.instance >= 0) {
        close(monitors.instance);  // every watch with it, and the events not read
    }
    monitors = Monitors{};
    ForgetFileNotices();
}

std::size_t MonitoredDirectoryCount() {
    return Table().watchOf.size();
}

std::vector<std::string> MonitoredDirectories() {
    std::vector<std::string> directories;
    for (const auto& [directory, watch] : Table().watchOf) {
        directories.push_back(directory);
    }
    return directories;
}

namespace {

// The number in a file of /proc/sys; 0 when it cannot be read.
long SystemValue(const char* path) {
    std::ifstream file(path);
    long value = 0;
    return file >> value ? value : 0;
}

// The limit that applies and the sysctl that sets it. The machine's limit is also the user
// namespace's in the first namespace; in a namespace of its own, a lower one is the one that is
// reached.
std::pair<long, const char*> AppliedWatchLimit() {
    const long machine = SystemValue("/proc/sys/fs/inotify/max_user_watches");
    const long space = SystemValue("/proc/sys/user/max_inotify_watches");
    if (space > 0 && (machine == 0 || space < machine)) {
        return {space, "user.max_inotify_watches"};
    }
    return {machine, "fs.inotify.max_user_watches"};
}

}  // namespace

long InotifyWatchLimit() {
    return AppliedWatchLimit().first;
}

const char* InotifyWatchLimitName() {
    return AppliedWatchLimit().second;
}
