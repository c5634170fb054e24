// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stamp of a watched file: its size and last-write time, read from its directory entry
// without opening the file, and the six fields of that time in local time.

#include <cstdint>

#include "platform/files/dirsearch.h"

/// What a file looked like when it was last read. Size and time 0 (the zero stamp): the file
/// was not found. The time has 64 bits so that dates after 2038, which the directory holds up
/// to 2107, do not wrap around. A stamp read from a file also keeps the file system's own time
/// it was made from and the zone it was converted in, so that a later reading of the same time
/// in the same zone needs no conversion. With the fraction of its second, size and modification
/// time are the file's full state as of the reading, which the stamp text cannot tell apart
/// within its two seconds. That full reading is kept in memory only, never in the profile.
struct FileStamp {
    std::int32_t size = 0;                 // bytes, from the directory entry
    std::int64_t time = 0;                 // last write: seconds since 1970-01-01 00:00:00 UTC
    std::int64_t modified = 0;             // the file's modification time that gave the time
    std::uint32_t zoneMark = 0;            // TimeZoneMark when the time was converted; 0: not read
    std::int32_t modifiedNanoseconds = 0;  // the fraction of the modification time's second
};

/// True for the zero stamp, the stamp of a file that was not found.
bool IsZeroStamp(const FileStamp& stamp);

/// Whether two readings of a file differ in size or in the full modification time, to the
/// nanosecond; false for two readings of one state of the file, whatever their stamp texts.
bool FullReadingsDiffer(const FileStamp& first, const FileStamp& second);

/// Whether the stamp holds the full modification time of the file it was read from: true for
/// a stamp read from a found file; false for the zero stamp and for a stamp made from a date
/// and time alone (a directory entry's words), which hold no such time.
bool FullTimeKnown(const FileStamp& stamp);

/// Whether the fresh reading's full modification time, to the nanosecond, differs from the
/// one the stamp was taken from; the sizes are not compared. False when the stamp's full time
/// is not known (FullTimeKnown), since then there is nothing to compare with.
bool ModifiedTimesDiffer(const FileStamp& stamp, const FileStamp& fresh);

/// 0 and the file's stamp when the path names an ordinary file; otherwise the directory
/// search's code (kSearchFileNotFound, kSearchPathNotFound, ...) and the zero stamp.
int ReadFileStamp(FileStamp& stamp, const char* path);

/// As ReadFileStamp; but when the file's modification time is the one that the known stamp was
/// made from, in the zone it was made in, the stamp takes the known stamp's time unconverted:
/// converting the same time in the same zone again could give no other time.
/// Known debt: a zone that changes and changes back between two passes, with a stamp converted
/// in between, is not told apart; only a time outside 1980-2107, or in the hour that repeats,
/// could then give another text and launch a file that did not change.
int ReadFileStampSince(FileStamp& stamp, const FileStamp& known, const char* path);

/// The stamp of a look-up's answer, as ReadFileStampSince makes it from LookUpFile's code and
/// what it found: the zero stamp unless the code is 0. Gives the code.
int SetStampFromLookUp(FileStamp& stamp, const FileStamp& known, int code, const FoundFile& found);

/// size := the entry's size; time := the calendar time of its local date and time words.
void SetStampFromDirectoryEntry(FileStamp& stamp, const DirectoryEntry& found);

/// The stamp's time broken down in local time: month 1 to 12, day 1 to 31, year with its
/// century, hour 0 to 23, minute 0 to 59, second 0 to 59 (60 in a leap second). All 0 for a
/// time that cannot be broken down.
struct StampFields {
    int month = 0;
    int day = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// All six fields from one breakdown; the same as asking the six readers below.
StampFields ReadStampFields(const FileStamp& stamp);

/// The six field readers, each from the breakdown of the stamp's time in local time.
int StampMonth(const FileStamp& stamp);
int StampDay(const FileStamp& stamp);
int StampYear(const FileStamp& stamp);
int StampHour(const FileStamp& stamp);
int StampMinute(const FileStamp& stamp);
int StampSecond(const FileStamp& stamp);
