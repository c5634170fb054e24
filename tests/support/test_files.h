// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Real files for tests: a temporary directory per test, files with given contents and explicit
// modification times.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

/// The calendar record of a date and time (month 1 to 12), daylight saving left to decide.
inline std::tm CalendarRecord(int year, int month, int day, int hour, int minute, int second) {
    std::tm record{};
    record.tm_year = year - 1900;
    record.tm_mon = month - 1;
    record.tm_mday = day;
    record.tm_hour = hour;
    record.tm_min = minute;
    record.tm_sec = second;
    record.tm_isdst = -1;
    return record;
}

/// Seconds since 1970 of a UTC date and time.
inline std::int64_t UtcSeconds(int year, int month, int day, int hour, int minute, int second) {
    std::tm record = CalendarRecord(year, month, day, hour, minute, second);
    return static_cast<std::int64_t>(timegm(&record));
}

/// Sets the file's last-write time (and access time), following a symbolic link.
inline void SetModifiedTime(const std::string& path, std::int64_t seconds, long nanoseconds = 0) {
    const timespec when{static_cast<time_t>(seconds), nanoseconds};
    const timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << "utimensat " << path;
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    ASSERT_EQ(static_cast<std::int64_t>(status.st_mtime), seconds)
        << "the file system did not keep the time of " << path;
}

/// A directory of its own for one test, removed with everything in it at the end.
class TemporaryDirectory {
  public:
    /// Makes a new directory under $TMPDIR (else /tmp) whose name starts with prefix.
    explicit TemporaryDirectory(std::string_view prefix = "ondrel-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp(" + pattern + ") failed");
        }
        path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    /// The directory's absolute path, without a trailing '/'.
    const std::string& Path() const { return path_; }
    /// The absolute path of name inside the directory (name may hold '/').
    std::string PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

    /// Writes a file with the given contents and mode (making the directories on the way);
    /// gives its full path.
    std::string WriteFile(std::string_view name, std::string_view contents = "",
                          mode_t mode = 0644) const {
        const std::string path = PathOf(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const int descriptor = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, mode);
        EXPECT_GE(descriptor, 0) << "open " << path;
        if (descriptor >= 0) {
            EXPECT_EQ(write(descriptor, contents.data(), contents.size()),
                      static_cast<ssize_t>(contents.size()));
            EXPECT_EQ(fchmod(descriptor, mode), 0) << "fchmod " << path;
            close(descriptor);
        }
        return path;
    }

    /// Writes a file and sets its last-write time (seconds since 1970, UTC).
    std::string WriteFileAt(std::string_view name, std::int64_t modified,
                            std::string_view contents = "") const {
        const std::string path = WriteFile(name, contents);
        SetModifiedTime(path, modified);
        return path;
    }

    /// Makes the directory name (and those on the way); gives its path.
    std::string MakeDirectory(std::string_view name) const {
        const std::string path = PathOf(name);
        std::filesystem::create_directories(path);
        return path;
    }

  private:
    std::string path_;
};

/// Sets TZ for the life of the object and puts the old value back afterwards.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        hadZone_ = old != nullptr;
        oldZone_ = hadZone_ ? old : "";
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadZone_) {
            setenv("TZ", oldZone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    bool hadZone_ = false;
    std::string oldZone_;
};

// Zones given as rules, so that the tests need no zone database: one without daylight
// saving, nine hours east of UTC, and one with it (US Eastern).
constexpr const char* kFixedZone = "JST-9";
constexpr int kFixedZoneOffset = 9 * 3600;
constexpr const char* kDaylightSavingZone = "EST5EDT,M3.2.0,M11.1.0";

/// FAT words of a local date and time, as a directory entry holds them.
constexpr std::uint16_t FatDateWord(int year, int month, int day) {
    return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
constexpr std::uint16_t FatTimeWord(int hour, int minute, int second) {
    return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}
