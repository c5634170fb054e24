#pragma once
// The directory search: looks a path up and gives its directory entry, as the find-first
// service with attribute mask 0 does (ordinary files only).

#include <cstdint>

#include "platform/types.h"

/// What the directory search gives for a file found.
struct DirectoryEntry {
    std::int32_t size;  // bytes, held to what 32 bits can say
    WORD date;          // FAT date word, local time: year-1980 << 9 | month << 5 | day
    WORD time;          // FAT time word, local time: hours << 11 | minutes << 5 | seconds / 2
};

constexpr int kSearchFileNotFound = 2;   // no such file, or it is no regular file
constexpr int kSearchPathNotFound = 3;   // a directory on the way is missing or not a directory
constexpr int kSearchAccessDenied = 5;   // a directory on the way cannot be searched
constexpr int kSearchOtherFailure = 18;  // anything else (no more files)

/// What a lookup finds before any conversion: the size as the directory entry holds it and the
/// modification time as the file system keeps it.
struct FoundFile {
    std::int32_t size;                 // bytes, held to what 32 bits can say
    std::int64_t modified;             // st_mtime: whole seconds since 1970-01-01 00:00:00 UTC
    std::int32_t modifiedNanoseconds;  // the fraction of that second, 0 to 999,999,999
};

/// Attribute mask 0: ordinary files only, which is the one search the program makes.
constexpr unsigned kNormalFilesOnly = 0;

/// 0 and the entry when the path names a regular file (following symbolic links; a name that
/// begins with a dot is no different); when the last component holds * or ? and no file has
/// that literal name, the first match in byte order of names counts. Otherwise one of the codes
/// above, and the entry is left alone; any mask other than 0 gives kSearchOtherFailure.
int DosFindFirst(const char* path, unsigned attributes, DirectoryEntry* entry);

/// The lookup of DosFindFirst with mask 0, without turning the time into date and time words:
/// the same codes, and found is left alone unless the code is 0.
int LookUpFile(const char* path, FoundFile* found);

/// The date and time words DosFindFirst gives for a modification time: local time, seconds
/// rounded down to even, held to the years 1980 to 2107.
void FatWordsFromTime(std::int64_t modified, WORD* date, WORD* time);
