#include "store/held_listed_paths.h"

#include "platform/profile/profile.h"

#include "store/listed_files.h"
#include "store/profile_names.h"

std::unordered_set<std::string, ListedPathHash, std::equal_to<>> HeldListedPaths;

void NoteHeldListedPath(std::string_view path) {
    if (!HeldListedPaths.contains(path)) {
        HeldListedPaths.emplace(path);
    }
}

namespace {

// The profile's read count when this copy last wrote "FILES" whole, if it did, and the other
// copy's paths that it wrote then.
struct ListWrite {
    bool written = false;
    unsigned long readCount = 0;
    std::vector<std::string> others;
};

ListWrite LastListWrite;

}  // namespace

void NoteListWritten(std::vector<std::string> others) {
    LastListWrite = ListWrite{true, ProfileReadCount(kProfileFile), std::move(others)};
}

void ForgetHeldListedPaths() {
    HeldListedPaths.clear();
    LastListWrite = ListWrite{};
}

std::vector<std::string> PathsListedByOthers() {
    // Without another writer since, "FILES" is what this copy wrote last: nothing need be read.
    const bool unchanged =
        LastListWrite.written && ProfileReadCount(kProfileFile) == LastListWrite.readCount;
    std::vector<std::string> others;
    for (std::string& path : unchanged ? LastListWrite.others : ReadListedFiles()) {
        if (!HeldListedPaths.contains(path)) {
            others.push_back(path);
        }
    }
    return others;
}
