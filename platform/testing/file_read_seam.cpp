// File look-ups counted, and pieces of tests run before them, through the directory search's
// file read hook.
#include "platform/testing/file_read_seam.h"

#include <map>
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

void LookingUp(const char* path) {
    FileReadSeam& seam = Seam();
    const int lookUp = ++seam.lookUps[path];
    // Taken out before it runs: the action may itself look files up.
    for (std::size_t at = 0; at < seam.waiting.size(); ++at) {
        if (seam.waiting[at].path == path && seam.waiting[at].lookUp == lookUp) {
            const std::function<void()> action = std::move(seam.waiting[at].action);
            seam.waiting.erase(seam.waiting.begin() + static_cast<std::ptrdiff_t>(at));
            action();
            return;
        }
    }
}

const FileReadHook kFileReadHook{LookingUp};

}  // namespace

void ResetFileReadSeam() {
    InstalledFileReadHook = &kFileReadHook;
    Seam() = FileReadSeam{};
}

void BeforeFileLookUp(const std::string& path, int occurrence, std::function<void()> action) {
    InstalledFileReadHook = &kFileReadHook;
    Seam().waiting.push_back({path, FileLookUpsOf(path) + occurrence, std::move(action)});
}

int FileLookUpsOf(const std::string& path) {
    const auto found = Seam().lookUps.find(path);
    return found == Seam().lookUps.end() ? 0 : found->second;
}
