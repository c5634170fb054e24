// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/file_stamp.h"
#include "core/stamp_text.h"
#include "core/text_field.h"
#include "tests/support/test_files.h"

namespace {

// Runs ReadFileStamp on real files in a temporary directory and checks its return code, the stamp
// and the texts made from it. The tests set the modification times themselves under a fixed zone,
// so the expected texts do not depend on the machine. The later tests compare two readings of one
// file: the stamp text sees steps of two seconds, FullReadingsDiffer sees the size and the
// fraction of a second too, and ModifiedTimesDiffer sees the full time but not the size.
class ReadingStamps : public testing::Test {
  protected:
    // The offset is the zone's seconds east of UTC, so it is subtracted: 09:26:53 in this zone,
    // nine hours ahead, is 00:26:53 UTC.
    static std::int64_t Local(int year, int month, int day, int hour, int minute, int second) {
        return UtcSeconds(year, month, day, hour, minute, second) - kFixedZoneOffset;
    }

    // The stamp text of the stamp read from the path.
    static std::string StampTextOf(const std::string& path, int* code) {
        // The stamp text comes from the stamp alone, so the entry's path is left unset.
        WatchEntry entry;
        *code = ReadFileStamp(entry.stamp, path.c_str());
        return FormatStampText(entry);
    }

    TemporaryDirectory files;
    // Stays set for the whole test, so that Local and the conversions under test agree on the
    // zone.
    ScopedTimeZone zone{kFixedZone};
};

TEST_F(ReadingStamps, FilesThatExistShowTheirLocalDateAndTime) {
    struct Case {
        std::string name;
        std::string contents;
        std::int64_t modified;
        std::string stampText;
    };
    // Odd seconds go down to the even one, never up: 09:26:53 shows as 09:26:52, and 23:59:59 on
    // the last day of 2023 as 23:59:58, without rolling into the next year.
    const std::vector<Case> cases = {
        // The directory keeps seconds in steps of two.
        {"report.txt", "abc", Local(1994, 3, 14, 9, 26, 53), "03/14/1994 09:26:52"},
        {"empty.txt", "", Local(2023, 12, 31, 23, 59, 59), "12/31/2023 23:59:58"},
        {"My Notes.txt", "n", Local(2024, 1, 31, 8, 0, 0), "01/31/2024 08:00:00"},
        {"say \"hi\".txt", "q", Local(2024, 2, 29, 8, 0, 0), "02/29/2024 08:00:00"},
        {"Grüße ñ.txt", "u", Local(2024, 4, 30, 8, 0, 0), "04/30/2024 08:00:00"},
        {".hidden", "h", Local(2024, 5, 31, 8, 0, 0), "05/31/2024 08:00:00"},
        // Before 1980 reads as the first moment the directory can hold, not as a garbage date.
        {"old.txt", "o", 0, "01/01/1980 00:00:00"},
        {"older.txt", "o", Local(1975, 6, 1, 12, 0, 0), "01/01/1980 00:00:00"},
        {"future.txt", "f", Local(2040, 6, 1, 12, 0, 0), "06/01/2040 12:00:00"},
        // The last year the directory can hold keeps its own dates; only later ones are held.
        {"last-year.txt", "l", Local(2107, 6, 1, 12, 0, 0), "06/01/2107 12:00:00"},
        {"later.txt", "l", Local(2108, 1, 1, 0, 0, 0), "12/31/2107 23:59:58"},
    };
    for (const Case& c : cases) {
        const std::string path = files.WriteFileAt(c.name, c.modified, c.contents);
        WatchEntry entry;
        ASSERT_TRUE(CopyToField(entry.watchedPath, path));
        EXPECT_EQ(ReadFileStamp(entry.stamp, path.c_str()), 0) << c.name;
        EXPECT_EQ(entry.stamp.size, static_cast<std::int32_t>(c.contents.size())) << c.name;
        EXPECT_EQ(FormatStampText(entry), c.stampText) << c.name;
        // Two blanks, ten characters of date, five blanks, eight of time and five blanks make the
        // 30 characters before "File: ".
        EXPECT_EQ(FormatListLine(entry).substr(0, 30),
                  "  " + c.stampText.substr(0, 10) + "     " + c.stampText.substr(11) + "     ")
            << c.name;
    }
}

// The code tells a missing name in a directory that exists from a path whose directory part leads
// to no directory. A folder, a fifo and a dangling link count as a file not found, since none of
// them leads to a regular file.
TEST_F(ReadingStamps, FilesThatCannotBeFoundGiveTheZeroStampAndACode) {
    files.MakeDirectory("folder");
    // Stands where "plain.txt/inner" needs a directory.
    files.WriteFile("plain.txt", "x");
    // Opening a fifo for reading waits for a writer, so a reading that simply opened the path
    // would hang here.
    ASSERT_EQ(mkfifo(files.PathOf("fifo").c_str(), 0644), 0);
    // The target gone.txt is never made, so following the link finds nothing.
    ASSERT_EQ(symlink("gone.txt", files.PathOf("dangling").c_str()), 0);
    struct Case {
        std::string name;
        int code;
    };
    const std::vector<Case> cases = {
        {"missing.txt", kSearchFileNotFound},
        {"nodir/missing.txt", kSearchPathNotFound},
        {"plain.txt/inner", kSearchPathNotFound},
        {"folder", kSearchFileNotFound},
        {"fifo", kSearchFileNotFound},
        {"dangling", kSearchFileNotFound},
    };
    for (const Case& c : cases) {
        WatchEntry entry;
        ASSERT_TRUE(CopyToField(entry.watchedPath, files.PathOf(c.name)));
        entry.stamp = FileStamp{12, 345678};  // an old stamp, to be zeroed
        EXPECT_EQ(ReadFileStamp(entry.stamp, entry.watchedPath), c.code) << c.name;
        EXPECT_TRUE(IsZeroStamp(entry.stamp)) << c.name;
        EXPECT_EQ(FormatListLine(entry),
                  "  File Does Not Exist         File: " + files.PathOf(c.name));
    }
}

// The expected date is that of a.log, which is made second and dated a day earlier. The first
// match therefore goes neither by order of creation nor by the newest time.
TEST_F(ReadingStamps, AWildcardCountsItsFirstMatch) {
    files.WriteFileAt("b.log", Local(2021, 1, 2, 0, 0, 0), "bb");
    files.WriteFileAt("a.log", Local(2021, 1, 1, 0, 0, 0), "a");
    // Starts at a value other than 0, so that the 0 checked below must come from the reading.
    int code = -1;
    EXPECT_EQ(StampTextOf(files.PathOf("*.log"), &code), "01/01/2021 00:00:00");
    EXPECT_EQ(code, 0);
}

TEST_F(ReadingStamps, OnlyTheTimeChangesTheStampText) {
    const std::int64_t written = Local(2022, 8, 1, 10, 0, 0);
    const std::string path = files.WriteFileAt("watched.txt", written, "short");
    int code = -1;
    const std::string before = StampTextOf(path, &code);

    // Rewritten with another size, the same time put back: no change.
    files.WriteFileAt("watched.txt", written, "a good deal longer");
    EXPECT_EQ(StampTextOf(path, &code), before);
    FileStamp stamp;
    ASSERT_EQ(ReadFileStamp(stamp, path.c_str()), 0);
    // The new contents have 18 characters: the size is read afresh even though the text stayed the
    // same.
    EXPECT_EQ(stamp.size, 18);

    // Within the same two seconds: no change either, the directory cannot tell.
    SetModifiedTime(path, written + 1);
    EXPECT_EQ(StampTextOf(path, &code), before);

    // The start, 10:00:00, is an even second, so one second more stays within its step and two
    // seconds more reach the next one.
    SetModifiedTime(path, written + 2);
    EXPECT_EQ(StampTextOf(path, &code), "08/01/2022 10:00:02");
}

// What the stamp text cannot tell apart, the full reading can: size, seconds and their fraction.
TEST_F(ReadingStamps, TheFullReadingTellsApartWhatTheStampTextCannot) {
    const std::int64_t written = Local(2022, 8, 1, 10, 0, 0);
    const std::string path = files.WriteFileAt("watched.txt", written, "short");
    // A fraction of 0.2 leaves room for 0.7 within the same second, so the first change below
    // moves the nanoseconds alone.
    SetModifiedTime(path, written, 200'000'000);
    FileStamp first;
    ASSERT_EQ(ReadFileStamp(first, path.c_str()), 0);
    EXPECT_EQ(first.modifiedNanoseconds, 200'000'000);
    FileStamp again;
    ASSERT_EQ(ReadFileStamp(again, path.c_str()), 0);
    EXPECT_FALSE(FullReadingsDiffer(first, again));

    // Each row changes one of fraction, seconds and size and keeps the other two, so a comparison
    // that left one out would fail at its row.
    const struct {
        const char* what;
        std::int64_t seconds;
        long nanoseconds;
        const char* contents;
    } changes[] = {
        {"half a second later", written, 700'000'000, "short"},
        {"a second later", written + 1, 200'000'000, "short"},
        {"another size", written, 200'000'000, "longer"},
    };
    for (const auto& change : changes) {
        // Writing moves the modification time to the present, so the wanted time has to be set
        // after it.
        files.WriteFile("watched.txt", change.contents);
        SetModifiedTime(path, change.seconds, change.nanoseconds);
        FileStamp changed;
        ASSERT_EQ(ReadFileStamp(changed, path.c_str()), 0);
        // Even the row a second later stays in the two-second step of the first reading, so the
        // stamp time alone would miss all three changes.
        EXPECT_EQ(changed.time, first.time) << change.what << ": the same stamp time";
        EXPECT_TRUE(FullReadingsDiffer(first, changed)) << change.what;
    }
    // Two default stamps count as equal, though neither was read from a file.
    EXPECT_FALSE(FullReadingsDiffer(FileStamp{}, FileStamp{}));
}

// The passes' rule compares the full modification time alone: a new size is no change, and a
// stamp that was not read from a file holds no time to compare.
TEST_F(ReadingStamps, ModifiedTimesDifferToTheNanosecondWhateverTheSize) {
    const std::int64_t written = Local(2022, 8, 1, 10, 0, 0);
    const std::string path = files.WriteFileAt("watched.txt", written, "short");
    SetModifiedTime(path, written, 200'000'000);
    FileStamp first;
    ASSERT_EQ(ReadFileStamp(first, path.c_str()), 0);
    EXPECT_TRUE(FullTimeKnown(first));

    // A difference counts in either direction. The row "a moment earlier" goes back one second but
    // has the larger fraction, 0.7 against 0.2, so it lies half a second before the first reading;
    // seconds and fraction have to be taken together.
    const struct {
        const char* what;
        std::int64_t seconds;
        long nanoseconds;
        const char* contents;
        bool differ;
    } readings[] = {
        {"unchanged", written, 200'000'000, "short", false},
        {"another size, the same time", written, 200'000'000, "longer", false},
        {"a nanosecond later", written, 200'000'001, "short", true},
        {"a moment earlier", written - 1, 700'000'000, "short", true},
        {"a second later", written + 1, 200'000'000, "short", true},
    };
    for (const auto& reading : readings) {
        files.WriteFile("watched.txt", reading.contents);
        SetModifiedTime(path, reading.seconds, reading.nanoseconds);
        FileStamp fresh;
        ASSERT_EQ(ReadFileStamp(fresh, path.c_str()), 0);
        EXPECT_EQ(ModifiedTimesDiffer(first, fresh), reading.differ) << reading.what;
    }

    // One side is a real reading with a known time, so the answers below rest on the other side
    // being unknown.
    FileStamp fresh;
    ASSERT_EQ(ReadFileStamp(fresh, path.c_str()), 0);
    FileStamp fromWords;
    // This stamp has a size but was made from words, so no modification time of a file came with
    // it.
    SetStampFromDirectoryEntry(fromWords, DirectoryEntry{1, 0, 0});
    for (const FileStamp& unknown : {FileStamp{}, fromWords}) {
        EXPECT_FALSE(FullTimeKnown(unknown));
        EXPECT_FALSE(ModifiedTimesDiffer(unknown, fresh));
    }
}

TEST_F(ReadingStamps, BothHoursOfTheNightDaylightSavingEnds) {
    // Set over the fixture's fixed zone, so the times below are given in UTC; Local would apply
    // the wrong offset.
    const ScopedTimeZone daylightSaving{kDaylightSavingZone};
    const std::string path = files.WriteFile("night.txt", "x");
    int code = -1;
    // On this night 05:30 UTC is 01:30 in daylight time, four hours behind, and 06:30 UTC is 01:30
    // in standard time, five hours behind. Two moments an hour apart share one text.
    for (const std::int64_t modified :
         {UtcSeconds(2021, 11, 7, 5, 30, 0), UtcSeconds(2021, 11, 7, 6, 30, 0)}) {
        SetModifiedTime(path, modified);
        EXPECT_EQ(StampTextOf(path, &code), "11/07/2021 01:30:00") << modified;
    }
    // A summer date for comparison: 16:00 UTC less four hours is noon.
    SetModifiedTime(path, UtcSeconds(2021, 7, 4, 16, 0, 0));
    EXPECT_EQ(StampTextOf(path, &code), "07/04/2021 12:00:00");
}

}  // namespace
