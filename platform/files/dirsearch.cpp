// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/dirsearch.h"
#include "platform/files/file_read_hook.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/local_time.h"

namespace {

constexpr int kFatFirstYear = 1980;
constexpr int kFatLastYear = 2107;

WORD FatDate(int year, int month, int day) {
    return static_cast<WORD>(((year - kFatFirstYear) << 9) | (month << 5) | day);
}

WORD FatTime(int hour, int minute, int second) {
    return static_cast<WORD>((hour << 11) | (minute << 5) | (second / 2));
}

// Where the last component of the path begins.
std::size_t NameStart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string ParentOf(std::string_view path) {
    const std::size_t start = NameStart(path);
    if (start == 0) {
        return ".";
    }
    if (start == 1) {
        return "/";
    }
    return std::string(path.substr(0, start - 1));
}

bool IsDirectory(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// stat follows symbolic links: a link counts as the file it names, and a dangling link as a
// missing file.
// The code of a look-up that failed with error, other than ENOENT (where the path is missing,
// which the callers tell apart).
int CodeOfFailedLookUp(int error) {
    switch (error) {
        case ENOTDIR:
            return kSearchPathNotFound;
        case EACCES:
            return kSearchAccessDenied;
        default:
            return kSearchOtherFailure;
    }
}

int LookUpLiteral(const char* path, struct stat* status) {
    if (stat(path, status) == 0) {
        return S_ISREG(status->st_mode) ? 0 : kSearchFileNotFound;
    }
    if (errno == ENOENT) {
        // Missing: the file itself, or a directory on the way to it.
        return IsDirectory(ParentOf(path)) ? kSearchFileNotFound : kSearchPathNotFound;
    }
    return CodeOfFailedLookUp(errno);
}

bool HoldsWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

// Bytes of the UTF-8 character that begins at index at: its first byte and the continuation
// bytes after it.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

// * stands for any run of characters, ? for one character; everything else stands for itself
// (brackets and backslashes included, unlike shell patterns).
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t starTakesUpTo = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starTakesUpTo = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            n += CharacterLength(name, n);
            ++p;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++n;
            ++p;
        } else if (starAt != std::string_view::npos) {
            // Let the last * take one more character and try again from there.
            starTakesUpTo += CharacterLength(name, starTakesUpTo);
            n = starTakesUpTo;
            p = starAt + 1;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

// The first name in byte order that matches the path's last component and is a regular file.
int LookUpFirstMatch(std::string_view path, struct stat* status) {
    const std::size_t nameStart = NameStart(path);
    const std::string_view pattern = path.substr(nameStart);
    const std::unique_ptr<DIR, DirectoryCloser> directory(opendir(ParentOf(path).c_str()));
    if (!directory) {
        return errno == EACCES ? kSearchAccessDenied : kSearchOtherFailure;
    }
    std::vector<std::string> matches;
    while (const dirent* found = readdir(directory.get())) {
        const std::string_view name = found->d_name;
        if (name != "." && name != ".." && MatchesWildcard(name, pattern)) {
            matches.emplace_back(name);
        }
    }
    // std::string compares its characters as unsigned bytes.
    std::sort(matches.begin(), matches.end());
    for (const std::string& name : matches) {
        const std::string candidate = std::string(path.substr(0, nameStart)) + name;
        if (stat(candidate.c_str(), status) == 0 && S_ISREG(status->st_mode)) {
            return 0;
        }
    }
    return kSearchFileNotFound;
}

}  // namespace

// The directory keeps local time in two-second steps and only the years 1980 to 2107, so
// earlier times read as the first moment it can hold and later ones as the last, never as a
// date that wrapped around.
void FatWordsFromTime(std::int64_t modified, WORD* date, WORD* time) {
    std::tm local{};
    int year = 0;
    if (BreakDownLocalTime(modified, &local)) {
        year = local.tm_year + 1900;
    } else {
        // Only times centuries away from now cannot be broken down.
        year = modified < 0 ? kFatFirstYear - 1 : kFatLastYear + 1;
    }
    if (year < kFatFirstYear) {
        *date = FatDate(kFatFirstYear, 1, 1);
        *time = FatTime(0, 0, 0);
    } else if (year > kFatLastYear) {
        *date = FatDate(kFatLastYear, 12, 31);
        *time = FatTime(23, 59, 58);
    } else {
        *date = FatDate(year, local.tm_mon + 1, local.tm_mday);
        // A leap second (60) does not fit the two-second field.
        *time = FatTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
    }
}

int LookUpFile(const char* path, FoundFile* found) {
    if (path == nullptr || found == nullptr) {
        return kSearchOtherFailure;
    }
    if (InstalledFileReadHook != nullptr) {
        InstalledFileReadHook->beforeLookUp(path);
    }
    struct stat status {};
    int code = LookUpLiteral(path, &status);
    if (code == kSearchFileNotFound) {
        const std::string_view wanted = path;
        if (HoldsWildcard(wanted.substr(NameStart(wanted)))) {
            code = LookUpFirstMatch(wanted, &status);
        }
    }
    if (code == 0) {
        constexpr off_t kLargestSize = std::numeric_limits<std::int32_t>::max();
        found->size = static_cast<std::int32_t>(std::min<off_t>(status.st_size, kLargestSize));
        found->modified = static_cast<std::int64_t>(status.st_mtime);
        found->modifiedNanoseconds = static_cast<std::int32_t>(status.st_mtim.tv_nsec);
    }
    return code;
}

int LookUpNameInFolder(int folder, const char* name, const char* path, FoundFile* found) {
    if (InstalledFileReadHook != nullptr) {
        InstalledFileReadHook->beforeLookUp(path);
    }
    struct statx status {};
    if (statx(folder, name, AT_STATX_DONT_SYNC, STATX_TYPE | STATX_SIZE | STATX_MTIME, &status) !=
        0) {
        // The folder is there, open: a name that is missing is the file itself.
        return errno == ENOENT ? kSearchFileNotFound : CodeOfFailedLookUp(errno);
    }
    if (!S_ISREG(status.stx_mode)) {
        return kSearchFileNotFound;
    }
    constexpr std::uint64_t kLargestSize = std::numeric_limits<std::int32_t>::max();
    found->size = static_cast<std::int32_t>(std::min<std::uint64_t>(status.stx_size, kLargestSize));
    found->modified = static_cast<std::int64_t>(status.stx_mtime.tv_sec);
    found->modifiedNanoseconds = static_cast<std::int32_t>(status.stx_mtime.tv_nsec);
    return 0;
}

int DosFindFirst(const char* path, unsigned attributes, DirectoryEntry* entry) {
    if (entry == nullptr || attributes != kNormalFilesOnly) {
        return kSearchOtherFailure;
    }
    FoundFile found{};
    const int code = LookUpFile(path, &found);
    if (code == 0) {
        entry->size = found.size;
        FatWordsFromTime(found.modified, &entry->date, &entry->time);
    }
    return code;
}
