// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pass_copy.h"

#include <cstring>
#include <string_view>

#include "core/watch_list.h"

namespace {

// The records hold bare pointers into paths, so MakeCopy replaces both together and nothing else
// may resize paths.
struct PassCopy {
    std::vector<PassRecord> records;
    std::vector<char> paths;  // each record's path and its zero, in walk order
    bool stale = true;
    std::uint64_t made = 0;
    PassStep step;  // the step a pass is making
};

PassCopy& Copy() {
    static PassCopy copy;
    return copy;
}

// Folds the awaited answer into the mark, so a pass has one field to test and the entry's own
// stamp stays untouched.
std::uint32_t ComparedZoneMark(const WatchEntry& entry) {
    return entry.awaitingAnswer ? 0 : entry.stamp.zoneMark;
}

// The record takes the entry as it stands now: its stamp and its first answer awaited.
void TakeEntryIntoRecord(PassRecord& record) {
    const WatchEntry& entry = *record.entry;
    record.modified = entry.stamp.modified;
    record.modifiedNanoseconds = entry.stamp.modifiedNanoseconds;
    record.zoneMark = ComparedZoneMark(entry);
}

// The length of the path's folder, up to and including its last '/'; 0 when the path has
// none or its last part is no file's name (empty, "." or "..").
std::size_t FolderLength(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return 0;
    }
    const std::string_view name = path.substr(slash + 1);
    // The slash counts in the length: "/a/b.txt" gives 3, while "/a/.." gives 0.
    return name.empty() || name == "." || name == ".." ? 0 : slash + 1;
}

// Compares text only: "/a/b/x" and "/a/b/y" both have folder length 5 and the same first 5
// characters. Length 0 is refused, or two paths without a slash would match.
bool InSameFolder(std::string_view path, std::string_view pathBefore) {
    const std::size_t folder = FolderLength(path);
    return folder != 0 && folder == FolderLength(pathBefore) &&
           path.substr(0, folder) == pathBefore.substr(0, folder);
}

// Walks the list twice: first to measure, then to fill. The path buffer must have its final size
// before the first record points into it, since growing it would leave earlier pointers dangling.
void MakeCopy(PassCopy& copy) {
    std::size_t count = 0;
    std::size_t bytes = 0;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        ++count;
        bytes += std::strlen(walk.entry->watchedPath) + 1;
    }
    // Made exact to size: a list that shrank gives its room back.
    std::vector<char>(bytes).swap(copy.paths);
    std::vector<PassRecord> records;
    records.reserve(count);
    char* next = copy.paths.data();
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        const std::size_t length = std::strlen(walk.entry->watchedPath) + 1;
        std::memcpy(next, walk.entry->watchedPath, length);
        PassRecord record{next, walk.entry, 0, 0, 0, false};
        TakeEntryIntoRecord(record);
        // Must come before the push, while back() is still the record before; the first record has
        // none and gets false.
        record.inFolderOfRecordBefore =
            !records.empty() && InSameFolder(record.path, records.back().path);
        records.push_back(record);
        next += length;
    }
    copy.records.swap(records);
    copy.stale = false;
    // Tells a step begun on an earlier copy that its row may now name another entry.
    ++copy.made;
}

}  // namespace

void MarkPassCopyStale() {
    Copy().stale = true;
}

void NoteEntryStampChanged(const WatchEntry& entry) {
    PassCopy& copy = Copy();
    const PassStep& step = copy.step;
    // The row is trusted only on the copy the step began with. If a pass inside a message box made
    // the copy again, say from count 4 to 5, the counts differ and the whole copy is marked stale
    // instead.
    if (&entry == step.entry && !copy.stale && step.made == copy.made &&
        step.row < copy.records.size() && copy.records[step.row].entry == &entry) {
        TakeEntryIntoRecord(copy.records[step.row]);
    } else {
        MarkPassCopyStale();
    }
}

std::vector<PassRecord>& PassRecords() {
    PassCopy& copy = Copy();
    if (copy.stale) {
        MakeCopy(copy);
    }
    return copy.records;
}

std::uint64_t PassCopyMade() {
    return Copy().made;
}

bool PassCopyIsStale() {
    return Copy().stale;
}

PassStep BeginPassStep(std::size_t row) {
    PassCopy& copy = Copy();
    const PassStep outer = copy.step;
    // The row is not checked here: it must lie within the records that PassRecords last gave.
    copy.step = {copy.records[row].entry, row, copy.made};
    return outer;
}

void EndPassStep(const PassStep& outer) {
    // Restores the outer step with its old count, even if the copy was made again meanwhile;
    // NoteEntryStampChanged notices that.
    Copy().step = outer;
}

bool PassCopyAgreesWithList() {
    const PassCopy& copy = Copy();
    std::size_t index = 0;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        if (index == copy.records.size()) {
            return false;
        }
        const PassRecord& record = copy.records[index++];
        const WatchEntry& entry = *walk.entry;
        // The same-folder flag is not compared, as it follows from the paths.
        if (record.entry != &entry || std::strcmp(record.path, entry.watchedPath) != 0 ||
            record.modified != entry.stamp.modified ||
            record.modifiedNanoseconds != entry.stamp.modifiedNanoseconds ||
            record.zoneMark != ComparedZoneMark(entry)) {
            return false;
        }
    }
    // Catches records left over: 3 entries against 4 records end with index 3.
    return index == copy.records.size();
}
