// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_stamp.h"

#include <ctime>

#include "core/fat_time.h"
#include "platform/files/local_time.h"

bool IsZeroStamp(const FileStamp& stamp) {
    return stamp.size == 0 && stamp.time == 0;
}

// The converted time and the zone mark are left out, since a change of zone alters them without
// any change to the file.
bool FullReadingsDiffer(const FileStamp& first, const FileStamp& second) {
    return first.size != second.size || first.modified != second.modified ||
           first.modifiedNanoseconds != second.modifiedNanoseconds;
}

bool FullTimeKnown(const FileStamp& stamp) {
    return stamp.zoneMark != 0;  // set by every reading of a found file, and by nothing else
}

// Only the first stamp is tested for a full time: a fresh zero stamp counts as modification time
// 0, so a file that has gone differs from any nonzero time.
bool ModifiedTimesDiffer(const FileStamp& stamp, const FileStamp& fresh) {
    return FullTimeKnown(stamp) && (stamp.modified != fresh.modified ||
                                    stamp.modifiedNanoseconds != fresh.modifiedNanoseconds);
}

namespace {

// The nanoseconds are not compared, because the conversion takes whole seconds only and the
// fraction cannot alter its result.
bool MadeFrom(const FileStamp& stamp, const FoundFile& found) {
    return stamp.zoneMark != 0 && stamp.zoneMark == TimeZoneMark() &&
           stamp.modified == found.modified;
}

// The calendar time of the local date and time words that the directory gives for the time.
std::int64_t StampTimeOf(std::int64_t modified) {
    // Going through the words keeps seconds in steps of two, so the time agrees with one that
    // SetStampFromDirectoryEntry makes from the same words.
    WORD date = 0;
    WORD time = 0;
    FatWordsFromTime(modified, &date, &time);
    return CalendarTimeFromFatWords(date, time);
}

}  // namespace

int ReadFileStampSince(FileStamp& stamp, const FileStamp& known, const char* path) {
    FoundFile found{};
    const int code = LookUpFile(path, &found);
    return SetStampFromLookUp(stamp, known, code, found);
}

int SetStampFromLookUp(FileStamp& stamp, const FileStamp& known, int code, const FoundFile& found) {
    if (code != 0) {
        // Clears the zone mark too, so the next look-up that uses this stamp as the known one
        // converts afresh.
        stamp = FileStamp{};
        return code;
    }
    stamp.size = found.size;
    // Reads the known stamp before the lines below overwrite the modification time and mark, so
    // stamp and known may be one object.
    stamp.time = MadeFrom(known, found) ? known.time : StampTimeOf(found.modified);
    stamp.modified = found.modified;
    stamp.modifiedNanoseconds = found.modifiedNanoseconds;
    stamp.zoneMark = TimeZoneMark();
    return 0;
}

int ReadFileStamp(FileStamp& stamp, const char* path) {
    // An empty known stamp has zone mark 0, which MadeFrom refuses, so the time is converted here
    // each time.
    return ReadFileStampSince(stamp, FileStamp{}, path);
}

void SetStampFromDirectoryEntry(FileStamp& stamp, const DirectoryEntry& found) {
    stamp.size = found.size;
    stamp.time = CalendarTimeFromFatWords(found.date, found.time);
    stamp.modified = 0;
    stamp.modifiedNanoseconds = 0;
    stamp.zoneMark = 0;  // from words alone: no modification time to compare with later
}

StampFields ReadStampFields(const FileStamp& stamp) {
    std::tm local{};
    if (!BreakDownLocalTime(stamp.time, &local)) {
        return StampFields{};
    }
    // The broken-down month counts from 0 and the year from 1900: 2 and 124 become March 2024.
    return {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
            local.tm_hour,    local.tm_min,  local.tm_sec};
}

int StampMonth(const FileStamp& stamp) {
    return ReadStampFields(stamp).month;
}

int StampDay(const FileStamp& stamp) {
    return ReadStampFields(stamp).day;
}

int StampYear(const FileStamp& stamp) {
    return ReadStampFields(stamp).year;
}

int StampHour(const FileStamp& stamp) {
    return ReadStampFields(stamp).hour;
}

int StampMinute(const FileStamp& stamp) {
    return ReadStampFields(stamp).minute;
}

int StampSecond(const FileStamp& stamp) {
    return ReadStampFields(stamp).second;
}
