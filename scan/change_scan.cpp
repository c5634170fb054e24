// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/change_scan.h"

#include <cassert>
#include <cstdint>
#include <vector>

#include "core/pass_copy.h"
#include "core/watch_entry.h"
#include "platform/files/local_time.h"
#include "platform/window/window_system_answer.h"
#include "scan/entry_check.h"
#include "scan/entry_looks.h"
#include "scan/instant_checks.h"
#include "services/watching/local_look_ups.h"
#include "services/watching/mount_kinds.h"

namespace {

// The answers for the pass's entries on slow mounts, from the record at row on, asked for
// together. An entry whose file has not answered its first look yet is asked as a first look
// again, so that the listing of its folder may answer it.
void AskFromHere(ReadingsTogether& slow, const std::vector<PassRecord>& records, std::size_t row) {
    std::vector<const char*> paths;
    std::vector<bool> firstLooks;
    for (; row < records.size(); ++row) {
        if (!OnLocalFileSystem(records[row].path)) {
            paths.push_back(records[row].path);
            firstLooks.push_back(records[row].entry->awaitingAnswer);
        }
    }
    AskTogether(slow, paths, firstLooks);
}

// Which files can be read in place, told once for each run of files of one folder: they lie
// on one mount.
struct LocalFolders {
    bool known = false;  // local holds for the record before
    bool local = true;
};

bool ReadsInPlace(LocalFolders& folders, const PassRecord& record) {
    if (!folders.known || !record.inFolderOfRecordBefore) {
        folders.local = OnLocalFileSystem(record.path);
        folders.known = true;
    }
    return folders.local;
}

// The start-up pass follows the load at once, over a list that may be long: its files on local
// disks are looked up ahead, together, and the walk takes their answers row by row. A launch
// may change any file, and a changed list has other rows: then the answers ahead are dropped
// and the rest are read when the walk comes to them.
struct AnswersAhead {
    std::vector<BatchedLookUp> lookUps;  // of the rows read in place, in walk order
    std::vector<std::size_t> rows;       // the row of each
    std::size_t next = 0;
};

AnswersAhead LookUpLocalFilesAhead(const std::vector<PassRecord>& records) {
    AnswersAhead ahead;
    LocalFolders folders;
    for (std::size_t row = 0; row < records.size(); ++row) {
        if (ReadsInPlace(folders, records[row])) {
            ahead.lookUps.push_back(BatchedLookUp{.path = records[row].path});
            ahead.rows.push_back(row);
        }
    }
    LookUpLocalFiles(ahead.lookUps.data(), ahead.lookUps.size());
    return ahead;
}

// The file's look-up: the answer ahead for its row when there is one, else made now.
int LookUpLocalFile(AnswersAhead& ahead, std::size_t row, const char* path, FoundFile& found) {
    while (ahead.next < ahead.rows.size() && ahead.rows[ahead.next] < row) {
        ++ahead.next;
    }
    if (ahead.next < ahead.rows.size() && ahead.rows[ahead.next] == row) {
        const BatchedLookUp& answer = ahead.lookUps[ahead.next++];
        found = answer.found;
        return answer.code;
    }
    return LookUpFile(path, &found);
}

// A file on a local disk is read in place, and most of them show no change: one whose full
// modification time is the one the stamp was taken from, in the zone the stamp was converted
// in, keeps its stamp by the passes' rule (the same time gives the same text), so the entry
// itself is not read. Gives false for those; otherwise the reading against the entry's stamp.
bool ReadLocalFile(AnswersAhead& ahead, std::size_t row, const PassRecord& record,
                   std::uint32_t zoneMark, EntryReading& reading) {
    FoundFile found{};
    const int code = LookUpLocalFile(ahead, row, record.path, found);
    if (code == 0 && record.zoneMark == zoneMark && found.modified == record.modified &&
        found.modifiedNanoseconds == record.modifiedNanoseconds) {
        return false;
    }
    reading.answered = true;
    reading.code = SetStampFromLookUp(reading.fresh, record.entry->stamp, code, found);
    return true;
}

// The others are asked for when the walk comes to the first of them, and again after every
// launch, which drops the answers held (it may have changed any file). A file that did not
// answer, or answered with the time the stamp was taken from, leaves its entry alone as well.
bool ReadSlowFile(ReadingsTogether& slow, const std::vector<PassRecord>& records, std::size_t row,
                  std::uint32_t zoneMark, EntryReading& reading) {
    const PassRecord& record = records[row];
    if (!NextAnswerIsFor(slow, record.path)) {
        AskFromHere(slow, records, row);
    }
    reading = TakeReading(slow, record.entry->stamp);
    // Told here too: an unchanged or silent file's entry is not checked, yet its row's state
    // says whether it answers.
    NoteAnswerOf(record.path, reading.answered);
    const bool unchanged = reading.code == 0 && record.zoneMark == zoneMark &&
                           reading.fresh.modified == record.modified &&
                           reading.fresh.modifiedNanoseconds == record.modifiedNanoseconds;
    return reading.answered && !unchanged;
}

// The row of the entry in a copy made again, or the copy's end when it left the list.
std::size_t RowOf(const std::vector<PassRecord>& records, const WatchEntry* entry) {
    for (std::size_t row = 0; row < records.size(); ++row) {
        if (records[row].entry == entry) {
            return row;
        }
    }
    return records.size();
}

}  // namespace

void ScanWatchList(HWND mainWindow, BOOL startUp) {
    LookAtMountTable();
    // One look at the zone for the whole pass; a zone changed since the last pass is followed,
    // and the stamps converted in the old one are converted again.
    BeginTimeConversions();
    const std::uint32_t zoneMark = TimeZoneMark();
    const PassKind pass = startUp != FALSE ? PassKind::kStartUp : PassKind::kRunning;
    ReadingsTogether slow;
    std::vector<PassRecord>* records = &PassRecords();
    assert(PassCopyAgreesWithList());
    std::uint64_t made = PassCopyMade();
    LocalFolders folders;
    AnswersAhead ahead =
        pass == PassKind::kStartUp ? LookUpLocalFilesAhead(*records) : AnswersAhead{};
    for (std::size_t row = 0; row < records->size(); ++row) {
        EntryReading reading;
        bool readingToWeigh = false;
        if (ReadsInPlace(folders, (*records)[row])) {
            readingToWeigh = ReadLocalFile(ahead, row, (*records)[row], zoneMark, reading);
            if (!readingToWeigh) {
                continue;
            }
        } else {
            readingToWeigh = ReadSlowFile(slow, *records, row, zoneMark, reading);
            // Files on slow mounts keep the window answering between their rows too, as the
            // load does, so that a long list of them never leaves it unanswered; a list on
            // local disks keeps to its message. The reading of a list changed meanwhile is not
            // weighed.
            AnswerWindowSystemWhenDue();
            readingToWeigh = readingToWeigh && PassCopyMade() == made && !PassCopyIsStale();
        }
        // The record stays where it is until the copy is made again, below.
        WatchEntry* entry = (*records)[row].entry;
        if (readingToWeigh) {
            const PassStep outerStep = BeginPassStep(row);
            const bool launched = CheckEntry(mainWindow, pass, *entry, static_cast<int>(row),
                                             reading, ChangeRule::kStampTextOrFullTime);
            EndPassStep(outerStep);
            if (launched) {
                slow = ReadingsTogether{};
                ahead = AnswersAhead{};
            }
        }
        if (PassCopyMade() == made && !PassCopyIsStale()) {
            continue;
        }
        // The list changed during the step (in a message box it showed) or while the window
        // system was answered: the walk goes on after the entry in the list as it is now, and
        // ends when the entry left it.
        records = &PassRecords();
        made = PassCopyMade();
        slow = ReadingsTogether{};
        ahead = AnswersAhead{};
        folders.known = false;
        row = RowOf(*records, entry);
    }
    NoteEveryEntryLooked();
    // A directory that appeared, or a mount that went, since the last pass.
    FollowWatchedDirectories(mainWindow);
}
