// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/files/dirsearch.h"
#include "tests/support/test_files.h"
#include "tests/support/unprivileged.h"

namespace {

constexpr std::int32_t kNotFound = -1;  // expected size for a lookup that must fail

struct LookupCase {
    std::string path;  // inside the test's directory, or absolute
    int code;
    std::int32_t size;  // of the file found
};

class DirectorySearch : public testing::Test {
  protected:
    // Searches the path (relative ones inside the test's directory); the entry keeps its
    // sentinel values when the search fails.
    int Search(const std::string& path, DirectoryEntry* entry) const {
        const std::string full = path.starts_with("/") ? path : files.PathOf(path);
        return DosFindFirst(full.c_str(), kNormalFilesOnly, entry);
    }

    void ExpectCases(const std::vector<LookupCase>& cases) const {
        for (const LookupCase& c : cases) {
            DirectoryEntry entry{-7, 0xBEEF, 0xCAFE};
            EXPECT_EQ(Search(c.path, &entry), c.code) << "path: " << c.path;
            if (c.code == 0) {
                EXPECT_EQ(entry.size, c.size) << "path: " << c.path;
            } else {
                EXPECT_EQ(entry.size, -7) << "entry changed by a failed search: " << c.path;
                EXPECT_EQ(entry.date, 0xBEEF) << "path: " << c.path;
            }
        }
    }

    TemporaryDirectory files;
    ScopedTimeZone zone{kFixedZone};
};

TEST_F(DirectorySearch, FindsRegularFilesOnly) {
    files.WriteFile("empty.txt");
    files.WriteFile("data.bin", "12345");
    files.WriteFile(".profile", "dot");
    files.WriteFile("My Notes.txt", "blanks");
    files.WriteFile("say \"hi\".txt", "quotes");
    files.WriteFile("Grüße ñ.txt", "utf8");
    files.WriteFile("back\\slash:colon.txt", "ab");
    files.MakeDirectory("subdir");
    files.WriteFile("subdir/inside.txt", "in");
    ASSERT_EQ(mkfifo(files.PathOf("fifo").c_str(), 0644), 0);
    ASSERT_EQ(symlink("data.bin", files.PathOf("link-to-data").c_str()), 0);
    ASSERT_EQ(symlink("nowhere.txt", files.PathOf("dangling").c_str()), 0);
    ASSERT_EQ(symlink("subdir", files.PathOf("link-to-subdir").c_str()), 0);

    ExpectCases({
        {"empty.txt", 0, 0},
        {"data.bin", 0, 5},
        {".profile", 0, 3},
        {"My Notes.txt", 0, 6},
        {"say \"hi\".txt", 0, 6},
        {"Grüße ñ.txt", 0, 4},
        {"back\\slash:colon.txt", 0, 2},
        {"subdir/inside.txt", 0, 2},
        {"link-to-data", 0, 5},
        {"link-to-subdir/inside.txt", 0, 2},
        {"subdir//inside.txt", 0, 2},
        // Missing files: the directory on the way exists.
        {"missing.txt", kSearchFileNotFound, kNotFound},
        {"subdir/missing.txt", kSearchFileNotFound, kNotFound},
        {"dangling", kSearchFileNotFound, kNotFound},
        {"grüße ñ.txt", kSearchFileNotFound, kNotFound},  // names compare exactly
        // Found, but not ordinary files.
        {"subdir", kSearchFileNotFound, kNotFound},
        {"link-to-subdir", kSearchFileNotFound, kNotFound},
        {"fifo", kSearchFileNotFound, kNotFound},
        {"/dev/null", kSearchFileNotFound, kNotFound},
        // A directory on the way is missing or is no directory.
        {"nodir/file.txt", kSearchPathNotFound, kNotFound},
        {"nodir/deeper/file.txt", kSearchPathNotFound, kNotFound},
        {"data.bin/inner.txt", kSearchPathNotFound, kNotFound},
        {"data.bin/", kSearchPathNotFound, kNotFound},
        {"dangling/inner.txt", kSearchPathNotFound, kNotFound},
        {"fifo/inner.txt", kSearchPathNotFound, kNotFound},
    });
}

TEST_F(DirectorySearch, WildcardsInTheLastComponent) {
    files.WriteFile("b.log", "bb");
    files.WriteFile("a.log", "a");
    files.MakeDirectory("0.log");  // first in byte order, but a directory
    files.WriteFile("A.LOG", "upper");
    files.WriteFile("x?.txt", "literal");
    files.WriteFile("xa.txt", "matches");
    files.WriteFile("grüße.txt", "utf8!");
    files.WriteFile("[a]z", "brackets");
    files.WriteFile("az", "plain");
    files.MakeDirectory("dots");
    files.WriteFile("dots/b", "b");
    files.WriteFile("dots/.a", "dot-a");
    files.MakeDirectory("order");
    files.WriteFile("order/é.txt", "e-acute");
    files.WriteFile("order/z.txt", "z");
    files.MakeDirectory("sub");
    files.WriteFile("sub/inside.txt", "in");

    ExpectCases({
        {"*.log", 0, 1},      // a.log: the directory 0.log is passed over
        {"?.log", 0, 1},      // a.log
        {"b*", 0, 2},         // b.log
        {"*.LOG", 0, 5},      // A.LOG: names compare exactly
        {"x?.txt", 0, 7},     // the file with that literal name comes first
        {"x??txt", 0, 7},     // x?.txt sorts before xa.txt
        {"gr?ße.txt", 0, 5},  // ? stands for one character, not one byte
        {"gr??e.txt", 0, 5},
        {"gr????e.txt", kSearchFileNotFound, kNotFound},  // ü and ß are two bytes each
        {"[a]*", 0, 8},                                   // brackets stand for themselves
        {"dots/*", 0, 5},                                 // .a: no file is hidden by its name
        {"order/?.txt", 0, 1},                    // z.txt: byte order, and é begins with byte 0xC3
        {"0.*", kSearchFileNotFound, kNotFound},  // only a directory matches
        {"*.none", kSearchFileNotFound, kNotFound},
        {"sub*/inside.txt", kSearchPathNotFound, kNotFound},  // only the last component
        {"nodir/*.log", kSearchPathNotFound, kNotFound},
        {"a.log/*", kSearchPathNotFound, kNotFound},
    });
}

TEST_F(DirectorySearch, DateAndTimeWordsInLocalTime) {
    struct TimeCase {
        std::int64_t modified;  // seconds since 1970
        long nanoseconds;
        std::uint16_t date;
        std::uint16_t time;
    };
    const auto local = [](int y, int mo, int d, int h, int mi, int s) {
        return UtcSeconds(y, mo, d, h, mi, s) - kFixedZoneOffset;
    };
    const std::vector<TimeCase> cases = {
        {local(1994, 3, 14, 9, 26, 52), 0, FatDateWord(1994, 3, 14), FatTimeWord(9, 26, 52)},
        // Seconds are rounded down to even, and parts of a second do not count.
        {local(1994, 3, 14, 9, 26, 53), 999'999'999, FatDateWord(1994, 3, 14),
         FatTimeWord(9, 26, 52)},
        {local(1999, 12, 31, 23, 59, 59), 0, FatDateWord(1999, 12, 31), FatTimeWord(23, 59, 58)},
        {local(2000, 2, 29, 12, 0, 0), 0, FatDateWord(2000, 2, 29), FatTimeWord(12, 0, 0)},
        {local(2024, 1, 31, 0, 0, 1), 0, FatDateWord(2024, 1, 31), FatTimeWord(0, 0, 0)},
        // The day in local time, not in UTC: 20:00 UTC is 05:00 the next morning here.
        {UtcSeconds(2023, 6, 30, 20, 0, 0), 0, FatDateWord(2023, 7, 1), FatTimeWord(5, 0, 0)},
        {local(1980, 1, 1, 0, 0, 0), 0, FatDateWord(1980, 1, 1), FatTimeWord(0, 0, 0)},
        {local(2107, 12, 31, 23, 59, 59), 0, FatDateWord(2107, 12, 31), FatTimeWord(23, 59, 58)},
        // Before 1980 reads as the first moment the directory can hold, after 2107 as the last.
        {0, 0, FatDateWord(1980, 1, 1), FatTimeWord(0, 0, 0)},
        {local(1979, 12, 31, 23, 59, 59), 0, FatDateWord(1980, 1, 1), FatTimeWord(0, 0, 0)},
        {-86'400 * 365L, 0, FatDateWord(1980, 1, 1), FatTimeWord(0, 0, 0)},
        {local(2108, 1, 1, 0, 0, 0), 0, FatDateWord(2107, 12, 31), FatTimeWord(23, 59, 58)},
    };
    const std::string path = files.WriteFile("dated.txt", "x");
    for (const TimeCase& c : cases) {
        SetModifiedTime(path, c.modified, c.nanoseconds);
        DirectoryEntry entry{};
        ASSERT_EQ(DosFindFirst(path.c_str(), kNormalFilesOnly, &entry), 0);
        EXPECT_EQ(entry.date, c.date) << "modified " << c.modified;
        EXPECT_EQ(entry.time, c.time) << "modified " << c.modified;
    }
}

TEST_F(DirectorySearch, DaylightSavingDecidesTheWords) {
    ScopedTimeZone daylightSaving{kDaylightSavingZone};
    struct TimeCase {
        std::int64_t modified;
        std::uint16_t date;
        std::uint16_t time;
    };
    const std::vector<TimeCase> cases = {
        {UtcSeconds(2021, 1, 15, 17, 0, 0), FatDateWord(2021, 1, 15), FatTimeWord(12, 0, 0)},
        {UtcSeconds(2021, 7, 15, 16, 0, 0), FatDateWord(2021, 7, 15), FatTimeWord(12, 0, 0)},
        // Both 01:30 of the night daylight saving ends.
        {UtcSeconds(2021, 11, 7, 5, 30, 0), FatDateWord(2021, 11, 7), FatTimeWord(1, 30, 0)},
        {UtcSeconds(2021, 11, 7, 6, 30, 0), FatDateWord(2021, 11, 7), FatTimeWord(1, 30, 0)},
        // The hour after the clocks went forward.
        {UtcSeconds(2021, 3, 14, 7, 0, 0), FatDateWord(2021, 3, 14), FatTimeWord(3, 0, 0)},
    };
    const std::string path = files.WriteFile("dated.txt", "x");
    for (const TimeCase& c : cases) {
        SetModifiedTime(path, c.modified);
        DirectoryEntry entry{};
        ASSERT_EQ(DosFindFirst(path.c_str(), kNormalFilesOnly, &entry), 0);
        EXPECT_EQ(entry.date, c.date) << "modified " << c.modified;
        EXPECT_EQ(entry.time, c.time) << "modified " << c.modified;
    }
}

TEST_F(DirectorySearch, SizeIsHeldToThirtyTwoBits) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    const std::string path = files.WriteFile("sparse.bin");
    for (const std::int64_t size : {kLargest, kLargest + 1, 3 * (kLargest + 1)}) {
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
        DirectoryEntry entry{};
        ASSERT_EQ(DosFindFirst(path.c_str(), kNormalFilesOnly, &entry), 0);
        EXPECT_EQ(entry.size, kLargest) << "size " << size;
    }
}

TEST_F(DirectorySearch, DirectoryThatCannotBeSearched) {
    if (RunningAsRoot()) {
        EXPECT_TRUE(PassesAsUnprivilegedUser());
        return;
    }
    files.MakeDirectory("locked");
    files.WriteFile("locked/inside.txt", "x");
    ASSERT_EQ(chmod(files.PathOf("locked").c_str(), 0), 0);
    DirectoryEntry entry{};
    const int code = Search("locked/inside.txt", &entry);
    const int patternCode = Search("locked/*.txt", &entry);
    chmod(files.PathOf("locked").c_str(), 0755);
    EXPECT_EQ(code, kSearchAccessDenied);
    EXPECT_EQ(patternCode, kSearchAccessDenied);
}

TEST_F(DirectorySearch, OnlyTheOrdinaryFileMaskIsServed) {
    const std::string path = files.WriteFile("data.bin", "1");
    DirectoryEntry entry{};
    EXPECT_EQ(DosFindFirst(path.c_str(), 0x10, &entry), kSearchOtherFailure);
    EXPECT_EQ(DosFindFirst(nullptr, kNormalFilesOnly, &entry), kSearchOtherFailure);
}

}  // namespace
