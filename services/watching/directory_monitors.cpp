#include "services/watching/directory_monitors.h"

#include <gio/gio.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <memory>
#include <utility>

#include "services/watching/file_notice_hook.h"
#include "services/watching/file_notices.h"
#include "services/watching/mount_kinds.h"

namespace {

struct DirectoryMonitor {
    std::string directory;  // as the watched paths name it
    GFile* file = nullptr;  // the directory itself, to tell its own events from its files'
    GFileMonitor* monitor = nullptr;
    gulong handler = 0;
    bool gone = false;  // the directory was deleted or unmounted under the monitor

    DirectoryMonitor() = default;
    DirectoryMonitor(const DirectoryMonitor&) = delete;
    DirectoryMonitor& operator=(const DirectoryMonitor&) = delete;
    ~DirectoryMonitor() {
        if (monitor != nullptr) {
            g_signal_handler_disconnect(monitor, handler);
            g_file_monitor_cancel(monitor);
            g_object_unref(monitor);
        }
        if (file != nullptr) {
            g_object_unref(file);
        }
    }
};

using MonitorTable = std::map<std::string, std::unique_ptr<DirectoryMonitor>>;

MonitorTable& Monitors() {
    static MonitorTable monitors;
    return monitors;
}

// A file of the directory that an event names: the notice is its path as the watched paths
// name it. Events for other files (the far end of a move) and for the directory itself are
// not notices of its files.
void RecordNoticeFor(const DirectoryMonitor& watched, GFile* file) {
    if (file == nullptr) {
        return;
    }
    GFile* parent = g_file_get_parent(file);
    const bool inDirectory = parent != nullptr && g_file_equal(parent, watched.file);
    if (parent != nullptr) {
        g_object_unref(parent);
    }
    if (!inDirectory) {
        return;
    }
    char* name = g_file_get_basename(file);
    const bool endsInSlash = !watched.directory.empty() && watched.directory.back() == '/';
    RecordFileNotice(watched.directory + (endsInSlash ? "" : "/") + name);
    g_free(name);
}

// Runs inside GLib's dispatch, which may be inside a wait that delivers nothing to the
// program: it records, and nothing more.
void MonitorEvent(GFileMonitor*, GFile* file, GFile* other, GFileMonitorEvent event,
                  gpointer data) {
    auto* watched = static_cast<DirectoryMonitor*>(data);
    const bool aboutItself = g_file_equal(file, watched->file);
    if (aboutItself &&
        (event == G_FILE_MONITOR_EVENT_DELETED || event == G_FILE_MONITOR_EVENT_MOVED_OUT ||
         event == G_FILE_MONITOR_EVENT_UNMOUNTED)) {
        watched->gone = true;
    }
    RecordNoticeFor(*watched, file);
    RecordNoticeFor(*watched, other);
}

// An inotify instance of our own, for looking whether a directory could take a watch.
int ProbeInstance() {
    static const int instance = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return instance;
}

// GIO does not say why a monitor gets no notices (it falls back to looking again every few
// seconds), so the kernel is asked directly: a watch is added and taken off at once.
MonitorState ProbeDirectory(const std::string& directory) {
    if (InstalledFileNoticeHook != nullptr &&
        InstalledFileNoticeHook->refusesWatch(directory.c_str())) {
        return MonitorState::kWatchLimitReached;
    }
    const int instance = ProbeInstance();
    if (instance < 0) {
        return MonitorState::kRefused;
    }
    const int watch = inotify_add_watch(instance, directory.c_str(), IN_ONLYDIR | IN_DELETE_SELF);
    if (watch < 0) {
        switch (errno) {
            case ENOSPC:
                return MonitorState::kWatchLimitReached;
            case ENOENT:
            case ENOTDIR:
                return MonitorState::kMissing;
            default:
                return MonitorState::kRefused;
        }
    }
    inotify_rm_watch(instance, watch);
    // Taking the watch off queues an event of its own; none is wanted.
    char events[4096];
    while (read(instance, events, sizeof events) > 0) {
    }
    return MonitorState::kWatching;
}

std::unique_ptr<DirectoryMonitor> StartMonitor(const std::string& directory) {
    auto watched = std::make_unique<DirectoryMonitor>();
    watched->directory = directory;
    watched->file = g_file_new_for_path(directory.c_str());
    GError* error = nullptr;
    watched->monitor =
        g_file_monitor_directory(watched->file, G_FILE_MONITOR_WATCH_MOVES, nullptr, &error);
    if (watched->monitor == nullptr) {
        g_clear_error(&error);
        return nullptr;
    }
    watched->handler =
        g_signal_connect(watched->monitor, "changed", G_CALLBACK(MonitorEvent), watched.get());
    return watched;
}

}  // namespace

MonitorState MonitorDirectory(const std::string& directory) {
    MonitorTable& monitors = Monitors();
    const auto found = monitors.find(directory);
    if (found != monitors.end()) {
        if (!found->second->gone) {
            return MonitorState::kWatching;
        }
        monitors.erase(found);  // the directory went; a new one may stand there now
    }
    if (!OnLocalFileSystem(directory.c_str())) {
        return MonitorState::kNotLocal;
    }
    const MonitorState probed = ProbeDirectory(directory);
    if (probed != MonitorState::kWatching) {
        return probed;
    }
    std::unique_ptr<DirectoryMonitor> watched = StartMonitor(directory);
    if (watched == nullptr) {
        return MonitorState::kRefused;
    }
    monitors.emplace(directory, std::move(watched));
    return MonitorState::kWatching;
}

bool DirectoryMonitored(const std::string& directory) {
    const auto found = Monitors().find(directory);
    return found != Monitors().end() && !found->second->gone;
}

void StopMonitoringDirectory(const std::string& directory) {
    Monitors().erase(directory);
}

void StopMonitoringAllDirectories() {
    Monitors().clear();
    ForgetFileNotices();
}

std::size_t MonitoredDirectoryCount() {
    return Monitors().size();
}

std::vector<std::string> MonitoredDirectories() {
    std::vector<std::string> directories;
    for (const auto& [directory, watched] : Monitors()) {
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
