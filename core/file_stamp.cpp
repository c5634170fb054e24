#include "core/file_stamp.h"

#include <ctime>

#include "core/fat_time.h"
#include "platform/files/local_time.h"

bool IsZeroStamp(const FileStamp& stamp) {
    return stamp.size == 0 && stamp.time == 0;
}

int ReadFileStamp(FileStamp& stamp, const char* path) {
    DirectoryEntry found{};
    const int code = DosFindFirst(path, kNormalFilesOnly, &found);
    if (code != 0) {
        stamp = FileStamp{};
        return code;
    }
    SetStampFromDirectoryEntry(stamp, found);
    return 0;
}

void SetStampFromDirectoryEntry(FileStamp& stamp, const DirectoryEntry& found) {
    stamp.size = found.size;
    stamp.time = CalendarTimeFromFatWords(found.date, found.time);
}

StampFields ReadStampFields(const FileStamp& stamp) {
    std::tm local{};
    if (!BreakDownLocalTime(stamp.time, &local)) {
        return StampFields{};
    }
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
