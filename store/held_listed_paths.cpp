#include "store/held_listed_paths.h"

#include <algorithm>

#include "platform/profile/profile.h"

#include "store/listed_files.h"
#include "store/profile_names.h"

PathSet HeldListedPaths;

namespace {

std::string_view PathOf(const PathSet& set, std::uint32_t id) {
    const std::size_t start = set.starts[id];
    const std::size_t end = id + 1 < set.starts.size() ? set.starts[id + 1] : set.text.size();
    return std::string_view(set.text.data() + start, end - start);
}

std::uint32_t FindPath(const PathSet& set, std::string_view path) {
    return FindId(set.index, HashExact(path),
                  [&](std::uint32_t id) { return PathOf(set, id) == path; });
}

// Grows by half, not by doubling: the set holds every path of a large list at once.
template <class Records>
void MakeRoomFor(Records& records, std::size_t more) {
    const std::size_t needed = records.size() + more;
    if (needed > records.capacity()) {
        records.reserve(std::max(needed, records.capacity() + records.capacity() / 2 + 64));
    }
}

}  // namespace

bool SetHoldsPath(const PathSet& set, std::string_view path) {
    return FindPath(set, path) != NoId;
}

void NoteHeldListedPath(std::string_view path) {
    PathSet& set = HeldListedPaths;
    if (FindPath(set, path) != NoId) {
        return;
    }
    MakeRoomFor(set.starts, 1);
    MakeRoomFor(set.text, path.size());
    set.starts.push_back(set.text.size());
    set.text.insert(set.text.end(), path.begin(), path.end());
    InsertId(set.index, HashExact(path), static_cast<std::uint32_t>(set.starts.size() - 1));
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
    HeldListedPaths = PathSet{};
    LastListWrite = ListWrite{};
}

std::vector<std::string> PathsListedByOthers() {
    // Without another writer since, "FILES" is what this copy wrote last: nothing need be read.
    const bool unchanged =
        LastListWrite.written && ProfileReadCount(kProfileFile) == LastListWrite.readCount;
    std::vector<std::string> others;
    for (std::string& path : unchanged ? LastListWrite.others : ReadListedFiles()) {
        if (!SetHoldsPath(HeldListedPaths, path)) {
            others.push_back(path);
        }
    }
    return others;
}
