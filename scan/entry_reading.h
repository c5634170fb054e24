// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading watched files for the change scan. A file on a local disk is read in place, when its
// turn comes; files on network and user-space file systems are asked for together, so that a
// slow mount costs a pass its slowest answer rather than the sum of them, a file that does not
// answer holds up no other, and the windows stay drawn meanwhile.

#include <cstddef>
#include <vector>

#include "core/file_stamp.h"
#include "services/watching/batch_stat.h"

struct WatchEntry;

/// A fresh reading of a file.
struct EntryReading {
    bool answered = false;  // false: the file did not answer in time, and nothing was read
    int code = 0;           // when answered: ReadFileStamp's code (0: the file was found)
    FileStamp fresh;        // when answered: the stamp read (the zero stamp when not found)
};

/// Reads the file now, as ReadFileStampSince does against the known stamp: in place on a local
/// disk, else asked for alone, waiting at most the deadline for its answer.
EntryReading ReadStampOf(const char* path, const FileStamp& known);

/// Reads the file now, in place, whatever it lies on: for files on a local disk.
EntryReading ReadInPlace(const char* path, const FileStamp& known);

/// Answers asked for together, taken in the order they were asked.
struct ReadingsTogether {
    std::vector<BatchedLookUp> lookUps;
    std::size_t next = 0;
};

/// Asks for the files of the paths together, waiting at most the deadline for their answers
/// while the windows are kept drawn; the answers replace those held. The paths need to stay
/// valid during the call only. firstLooks, one for each path: nothing was read of that file
/// before (a listing of its folder may answer it).
void AskTogether(ReadingsTogether& readings, const std::vector<const char*>& paths,
                 const std::vector<bool>& firstLooks);

/// AskTogether with one firstLooks for every path.
void AskTogether(ReadingsTogether& readings, const std::vector<const char*>& paths,
                 bool firstLooks = false);

/// Whether the next answer held is that of the path (asked for with this very text); false
/// when none is held.
bool NextAnswerIsFor(const ReadingsTogether& readings, const char* path);

/// The next answer held, as a reading against the known stamp.
EntryReading TakeReading(ReadingsTogether& readings, const FileStamp& known);

/// Reads the first stamps of new entries (none may be null): the files on local disks in
/// place (many of them over a few threads), the others together. An entry whose file did not
/// answer takes the zero stamp and is awaiting its answer; every other one is not.
void ReadFirstStamps(const std::vector<WatchEntry*>& entries);
