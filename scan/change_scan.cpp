#include "scan/change_scan.h"

#include <vector>

#include "core/watch_list.h"
#include "platform/files/local_time.h"
#include "scan/entry_check.h"
#include "scan/entry_looks.h"
#include "scan/instant_checks.h"
#include "services/watching/mount_kinds.h"

namespace {

// A pass waits on one lookup per entry. Meanwhile the parts of the next entry that the pass
// reads (path, stamp, link) are brought into the cache; in a long list each would otherwise
// cost a read from memory of its own. The stamp's end too: the rule reads its full time, and
// in one entry of four the stamp crosses into the next cache line.
void FetchNextEntry(EntryWalk walk) {
    StepWalk(walk);
    if (walk.entry != nullptr) {
        __builtin_prefetch(walk.entry->watchedPath);
        __builtin_prefetch(&walk.entry->stamp);
        __builtin_prefetch(&walk.entry->stamp.modifiedNanoseconds);
        __builtin_prefetch(&walk.entry->nextEntry);
    }
}

// The answers for the pass's entries on slow mounts, from the entry at walk on, asked for
// together.
void AskFromHere(ReadingsTogether& slow, EntryWalk walk) {
    std::vector<const char*> paths;
    for (; walk.entry != nullptr; StepWalk(walk)) {
        if (!OnLocalFileSystem(walk.entry->watchedPath)) {
            paths.push_back(walk.entry->watchedPath);
        }
    }
    AskTogether(slow, paths);
}

// Files on local disks are read in place. The others are asked for when the walk comes to the
// first of them, and again after every launch, which drops the answers held (it may have
// changed any file).
EntryReading ReadInPass(ReadingsTogether& slow, EntryWalk walk) {
    const WatchEntry& entry = *walk.entry;
    if (OnLocalFileSystem(entry.watchedPath)) {
        return ReadInPlace(entry.watchedPath, entry.stamp);
    }
    if (!NextAnswerIsFor(slow, entry.watchedPath)) {
        AskFromHere(slow, walk);
    }
    return TakeReading(slow, entry.stamp);
}

}  // namespace

void ScanWatchList(HWND mainWindow, BOOL startUp) {
    LookAtMountTable();
    // One look at the zone for the whole pass; a zone changed since the last pass is followed,
    // and the stamps converted in the old one are converted again.
    BeginTimeConversions();
    const PassKind pass = startUp != FALSE ? PassKind::kStartUp : PassKind::kRunning;
    ReadingsTogether slow;
    int row = 0;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        FetchNextEntry(walk);
        if (CheckEntry(mainWindow, pass, *walk.entry, row, ReadInPass(slow, walk),
                       ChangeRule::kStampTextOrFullTime)) {
            slow = ReadingsTogether{};
        }
        ++row;
    }
    NoteEveryEntryLooked();
    // A directory that appeared, or a mount that went, since the last pass.
    FollowWatchedDirectories(mainWindow);
}
