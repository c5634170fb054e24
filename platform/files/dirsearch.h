// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The directory search: looks a path up and gives its directory entry, as the find-first
// service with attribute mask 0 does (ordinary files only). The file itself is never opened, so
// a file this user may not read is found too. Names compare byte for byte, with case.

#include <cstdint>

#include "platform/types.h"

/// What the directory search gives for a file found.
struct DirectoryEntry {
    std::int32_t size;  // bytes, held to what 32 bits can say
    WORD date;          // FAT date word, local time: year-1980 << 9 | month << 5 | day
    WORD time;          // FAT time word, local time: hours << 11 | minutes << 5 | seconds / 2
};

/// No such file (a dangling symbolic link too), no regular file there, or no name matches.
constexpr int kSearchFileNotFound = 2;
/// A directory on the way is missing or not a directory: ENOTDIR, ENOENT while the parent is not
/// an existing directory, or a "/" after a file's name.
constexpr int kSearchPathNotFound = 3;
/// A directory on the way cannot be searched, or one cannot be read for a wildcard.
constexpr int kSearchAccessDenied = 5;
/// Anything else (no more files): a loop of links, a name too long, an I/O error, a null path.
constexpr int kSearchOtherFailure = 18;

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
/// begins with a dot is no different). When the last component holds * or ? and no file has that
/// literal name, the names that match are taken in unsigned byte order (as strcmp orders them),
/// and the first that is a regular file counts. Otherwise one of the codes above, and the entry
/// is left alone; any mask other than 0 gives kSearchOtherFailure.
/// Wildcards count only in the last component: * and ? in a directory's name are ordinary
/// characters. * stands for any run of characters, a leading dot included, and ? for one UTF-8
/// character; brackets and backslashes stand for themselves, so *.* wants a dot.
int DosFindFirst(const char* path, unsigned attributes, DirectoryEntry* entry);

/// The lookup of DosFindFirst with mask 0, without turning the time into date and time words:
/// the same codes, and found is left alone unless the code is 0.
int LookUpFile(const char* path, FoundFile* found);

/// LookUpFile's answer for name, a literal name without a slash, in the folder open as the
/// descriptor folder (path: the whole path, for the test hook), taking the attributes the system
/// already holds for the name (AT_STATX_DONT_SYNC) rather than asking a network or user-space
/// file system again: right after a listing of the folder that gave them, they are the
/// listing's. A name the system holds nothing of is asked for as usual.
int LookUpNameInFolder(int folder, const char* name, const char* path, FoundFile* found);

/// The date and time words DosFindFirst gives for a modification time: local time, seconds
/// rounded down to even, a leap second (60) as 58. A time before 1980 reads as 01/01/1980
/// 00:00:00 and one after 2107 as 12/31/2107 23:59:58, so a found file never has the zero stamp.
void FatWordsFromTime(std::int64_t modified, WORD* date, WORD* time);
