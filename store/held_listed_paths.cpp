// SPDX-License-Identifier: GPL-3.0-or-later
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

std::uint32_t FindIndexedPath(const PathSet& set, std::string_view path, std::uint32_t hash) {
    return FindId(set.index, hash, [&](std::uint32_t id) { return PathOf(set, id) == path; });
}

// Grows by half, not by doubling: the set holds every path of a large list at once.
template <class Records>
void MakeRoomFor(Records& records, std::size_t more) {
    const std::size_t needed = records.size() + more;
    if (needed > records.capacity()) {
        records.reserve(std::max(needed, records.capacity() + records.capacity() / 2 + 64));
    }
}

// Indexes the paths noted since the last look; a path noted twice is indexed once.
void IndexNotedPaths(PathSet& set) {
    set.looked = true;
    if (set.indexed == set.starts.size()) {
        return;
    }
    ReserveIds(set.index, set.starts.size());
    for (; set.indexed < set.starts.size(); ++set.indexed) {
        const auto id = static_cast<std::uint32_t>(set.indexed);
        const std::string_view path = PathOf(set, id);
        const std::uint32_t hash = HashExact(path);
        if (FindIndexedPath(set, path, hash) == NoId) {
            InsertId(set.index, hash, id);
        }
    }
}

}  // namespace

bool SetHoldsPath(PathSet& set, std::string_view path) {
    IndexNotedPaths(set);
    return FindIndexedPath(set, path, HashExact(path)) != NoId;
}

void NoteHeldListedPath(std::string_view path) {
    PathSet& set = HeldListedPaths;
    // Before the first look a note only appends: that look indexes them all in one go.
    if (set.looked && SetHoldsPath(set, path)) {
        return;
    }
    MakeRoomFor(set.starts, 1);
    MakeRoomFor(set.text, path.size());
    set.starts.push_back(set.text.size());
    set.text.insert(set.text.end(), path.begin(), path.end());
}

void NoteHeldListedPaths(const std::vector<std::string_view>& paths) {
    // Each path is looked for, so that writing the list again adds no second copy of it.
    IndexNotedPaths(HeldListedPaths);
    for (std::string_view path : paths) {
        NoteHeldListedPath(path);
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
