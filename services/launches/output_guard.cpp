// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/launches/output_guard.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "services/launches/launch_output.h"

namespace {

struct GuardedFile {
    int watch = -1;  // the inotify watch
    int fd = -1;     // the guard's own descriptor
    std::string path;
};

// The thread runs while any file is guarded; the last file's end ends it, so that no
// descriptor or thread of the guard outlasts the launches it serves.
struct Guard {
    std::mutex lock;  // over all of this; held while the thread works on a file
    std::map<std::uint64_t, GuardedFile> files;
    int notices = -1;  // the inotify descriptor the thread reads
    std::thread thread;
};

Guard& TheGuard() {
    static auto* guard = new Guard;  // never destroyed: a static's end would meet the thread
    return *guard;
}

// Frees the space of each file named in the notices; a file that cannot have holes is cut.
// False once no file is left.
bool FreeNoticedFiles(const char* notices, ssize_t length) {
    std::set<int> watches;
    for (ssize_t at = 0; at < length;) {
        const auto* notice = reinterpret_cast<const inotify_event*>(notices + at);
        watches.insert(notice->wd);
        at += static_cast<ssize_t>(sizeof(inotify_event) + notice->len);
    }
    Guard& guard = TheGuard();
    const std::lock_guard<std::mutex> locked(guard.lock);
    for (const auto& [id, file] : guard.files) {
        if (watches.count(file.watch) != 0 && !FreeOutputBeforeTail(file.fd)) {
            KeepOutputUnderLimit(file.path);
        }
    }
    return !guard.files.empty();
}

void WatchWrites(int notices) {
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t length = read(notices, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR) {
            continue;
        }
        // The last file's watch taken off sends its IN_IGNORED, which ends the thread here.
        if (length <= 0 || !FreeNoticedFiles(buffer, length)) {
            return;
        }
    }
}

}  // namespace

bool GuardOutput(std::uint64_t id, int fd, const std::string& path) {
    Guard& guard = TheGuard();
    const std::lock_guard<std::mutex> locked(guard.lock);
    if (guard.notices < 0) {
        guard.notices = inotify_init1(IN_CLOEXEC);
        if (guard.notices < 0) {
            return false;
        }
    }
    const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // The descriptor's own name: the file it is open on, whatever its path names by now; the
    // path itself (never through a link) where /proc is not there.
    const std::string name = "/proc/self/fd/" + std::to_string(own);
    int watch = own < 0 ? -1 : inotify_add_watch(guard.notices, name.c_str(), IN_MODIFY);
    if (own >= 0 && watch < 0 && errno == ENOENT) {
        watch = inotify_add_watch(guard.notices, path.c_str(), IN_MODIFY | IN_DONT_FOLLOW);
    }
    if (watch < 0) {
        if (own >= 0) {
            close(own);
        }
        if (guard.files.empty()) {
            close(guard.notices);
            guard.notices = -1;
        }
        return false;
    }
    guard.files[id] = {watch, own, path};
    if (!guard.thread.joinable()) {
        guard.thread = std::thread(WatchWrites, guard.notices);
    }
    return true;
}

void StopGuardingOutput(std::uint64_t id) {
    Guard& guard = TheGuard();
    std::unique_lock<std::mutex> locked(guard.lock);
    const auto file = guard.files.find(id);
    if (file == guard.files.end()) {
        return;
    }
    inotify_rm_watch(guard.notices, file->second.watch);
    close(file->second.fd);
    guard.files.erase(file);
    if (!guard.files.empty()) {
        return;
    }
    std::thread ending = std::move(guard.thread);
    const int notices = guard.notices;
    guard.notices = -1;
    locked.unlock();
    if (ending.joinable()) {
        ending.join();
    }
    close(notices);
}
