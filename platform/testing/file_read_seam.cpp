// SPDX-License-Identifier: GPL-3.0-or-later
// File look-ups counted, and pieces of tests run before them, through the directory search's
// file read hook.
#include "platform/testing/file_read_seam.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/files/file_read_hook.h"
#include "platform/testing/seam_parts.h"

namespace {

struct WaitingAction {
    std::string path;
    int lookUp;  // the look-up of the path, counted since the reset, that it runs before
    std::function<void()> action;
};

struct FileReadSeam {
    std::map<std::string, int> lookUps;
    std::vector<WaitingAction> waiting;
};

FileReadSeam& Seam() {
    static FileReadSeam seam;
    return seam;
}

// Look-ups are made on several threads at once.
std::mutex& SeamLock() {
    static std::mutex lock;
    return lock;
}

// Taken out before it runs, and run outside the lock: the action may itself look files up.
std::function<void()> TakeWaitingAction(const char* path) {
    const std::lock_guard lock(SeamLock());
    FileReadSeam& seam = Seam();
    const int lookUp = ++seam.lookUps[path];
    for (std::size_t at = 0; at < seam.waiting.size(); ++at) {
        if (seam.waiting[at].path == path && seam.waiting[at].lookUp == lookUp) {
            std::function<void()> action = std::move(seam.waiting[at].action);
            seam.waiting.erase(seam.waiting.begin() + static_cast<std::ptrdiff_t>(at));
            return action;
        }
    }
    return nullptr;
}

void LookingUp(const char* path) {
    if (const std::function<void()> action = TakeWaitingAction(path)) {
        action();
    }
}

const FileReadHook kFileReadHook{LookingUp};

}  // namespace

void ResetFileReadSeam() {
    InstalledFileReadHook = &kFileReadHook;
    const std::lock_guard lock(SeamLock());
    Seam() = FileReadSeam{};
}

void BeforeFileLookUp(const std::string& path, int occurrence, std::function<void()> action) {
    InstalledFileReadHook = &kFileReadHook;
    const int lookUps = FileLookUpsOf(path);
    const std::lock_guard lock(SeamLock());
    Seam().waiting.push_back({path, lookUps + occurrence, std::move(action)});
}

int FileLookUpsOf(const std::string& path) {
    const std::lock_guard lock(SeamLock());
    const auto found = Seam().lookUps.find(path);
    return found == Seam().lookUps.end() ? 0 : found->second;
}
