// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/entry_reading.h"

#include <cassert>

#include "core/pass_copy.h"
#include "core/watch_entry.h"
#include "platform/window/window_system_answer.h"
#include "services/watching/local_look_ups.h"
#include "services/watching/mount_kinds.h"

namespace {

// Without an answer the code stays 0, which otherwise means that the file was found, so callers
// must test answered before code.
EntryReading ReadingOf(const BatchedLookUp& lookUp, const FileStamp& known) {
    EntryReading reading;
    reading.answered = lookUp.answer == LookUpAnswer::Answered;
    if (reading.answered) {
        reading.code = SetStampFromLookUp(reading.fresh, known, lookUp.code, lookUp.found);
    }
    return reading;
}

void LookUpSlowFiles(BatchedLookUp* lookUps, std::size_t count) {
    LookUpFilesTogether(lookUps, count, kBatchDeadlineMilliseconds, AnswerWindowSystem);
}

}  // namespace

EntryReading ReadInPlace(const char* path, const FileStamp& known) {
    EntryReading reading;
    reading.code = ReadFileStampSince(reading.fresh, known, path);
    reading.answered = true;
    return reading;
}

EntryReading ReadStampOf(const char* path, const FileStamp& known) {
    if (OnLocalFileSystem(path)) {
        return ReadInPlace(path, known);
    }
    BatchedLookUp lookUp;
    lookUp.path = path;
    LookUpSlowFiles(&lookUp, 1);
    return ReadingOf(lookUp, known);
}

void AskTogether(ReadingsTogether& readings, const std::vector<const char*>& paths,
                 const std::vector<bool>& firstLooks) {
    assert(firstLooks.size() == paths.size());
    readings.lookUps.assign(paths.size(), BatchedLookUp{});
    for (std::size_t index = 0; index < paths.size(); ++index) {
        readings.lookUps[index].path = paths[index];
        readings.lookUps[index].firstLook = firstLooks[index];
    }
    readings.next = 0;
    LookUpSlowFiles(readings.lookUps.data(), readings.lookUps.size());
}

void AskTogether(ReadingsTogether& readings, const std::vector<const char*>& paths,
                 bool firstLooks) {
    AskTogether(readings, paths, std::vector<bool>(paths.size(), firstLooks));
}

bool NextAnswerIsFor(const ReadingsTogether& readings, const char* path) {
    // This compares pointers, not characters: equal text at another address does not match, and
    // the caller then asks again.
    return readings.next < readings.lookUps.size() && readings.lookUps[readings.next].path == path;
}

// Nothing checks that an answer is left. Callers test NextAnswerIsFor first or take exactly as
// many as they asked for.
EntryReading TakeReading(ReadingsTogether& readings, const FileStamp& known) {
    return ReadingOf(readings.lookUps[readings.next++], known);
}

void ReadFirstStamps(const std::vector<WatchEntry*>& entries) {
    MarkPassCopyStale();
    std::vector<WatchEntry*> localEntries;
    std::vector<BatchedLookUp> localLookUps;
    std::vector<WatchEntry*> slowEntries;
    std::vector<const char*> slowPaths;
    for (WatchEntry* entry : entries) {
        if (OnLocalFileSystem(entry->watchedPath)) {
            localEntries.push_back(entry);
            localLookUps.push_back(BatchedLookUp{.path = entry->watchedPath});
        } else {
            slowEntries.push_back(entry);
            slowPaths.push_back(entry->watchedPath);
        }
    }
    LookUpLocalFiles(localLookUps.data(), localLookUps.size());
    for (std::size_t index = 0; index < localEntries.size(); ++index) {
        localEntries[index]->stamp = ReadingOf(localLookUps[index], FileStamp{}).fresh;
        localEntries[index]->awaitingAnswer = false;
    }
    if (slowEntries.empty()) {
        return;
    }
    ReadingsTogether together;
    AskTogether(together, slowPaths, true);
    // The answers came while the window system was answered; so it is while they are taken.
    for (WatchEntry* entry : slowEntries) {
        AnswerWindowSystemWhenDue();
        const EntryReading reading = TakeReading(together, FileStamp{});
        entry->stamp = reading.fresh;
        entry->awaitingAnswer = !reading.answered;
    }
}
