// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/file_stamp.h"
#include "core/stamp_text.h"
#include "core/text_field.h"
#include "tests/support/test_files.h"

namespace {

// Checks the texts and fields made from a stamp without touching a file. EntryFromWords turns
// local date and time words into an entry's stamp, and the formatters must give the same date and
// time back. The zone acts on both ways, since the words are local while the stamp holds UTC
// seconds, so each test sets a ScopedTimeZone before it converts. Where words cannot express the
// wanted time, the stamp's time is set directly or left at zero.
constexpr const char* kPath = "/home/ann/report.txt";

// The tables fill this by position, year first, while the texts put the month first.
struct LocalDateTime {
    int year, month, day, hour, minute, second;
};

// Call it with the wanted zone already set, since the words become calendar time here.
WatchEntry EntryFromWords(const LocalDateTime& local, std::int32_t size = 100) {
    WatchEntry entry;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns one.
    EXPECT_TRUE(CopyToField(entry.watchedPath, kPath));
    // The time word counts steps of two seconds, so the tables use even seconds, which come back
    // unchanged.
    const DirectoryEntry found{size, FatDateWord(local.year, local.month, local.day),
                               FatTimeWord(local.hour, local.minute, local.second)};
    SetStampFromDirectoryEntry(entry.stamp, found);
    return entry;
}

// The same date and time words give the same texts and fields whatever the zone: the time
// goes through calendar time and back without moving into another hour, day, month or year.
TEST(StampText, FromDateAndTimeWordsInEveryZone) {
    struct Case {
        LocalDateTime local;
        std::string stampText;
    };
    // No case lies between 02:00 and 03:00 on 03/14/2021: the US zone skips that hour, so such
    // words could not come back as they were. 01:30 on 11/07/2021 happens twice there, but either
    // moment gives the same text.
    const std::vector<Case> cases = {
        {{1994, 3, 14, 9, 26, 52}, "03/14/1994 09:26:52"},
        // The last second a directory entry can hold in a year, and the next year's first.
        {{1999, 12, 31, 23, 59, 58}, "12/31/1999 23:59:58"},
        {{2023, 12, 31, 23, 59, 58}, "12/31/2023 23:59:58"},
        {{2000, 1, 1, 0, 0, 0}, "01/01/2000 00:00:00"},
        // Last days of months.
        {{2000, 1, 31, 12, 0, 0}, "01/31/2000 12:00:00"},
        {{2000, 2, 29, 23, 59, 58}, "02/29/2000 23:59:58"},
        {{2001, 2, 28, 0, 0, 0}, "02/28/2001 00:00:00"},
        {{2021, 4, 30, 23, 59, 58}, "04/30/2021 23:59:58"},
        {{2021, 10, 31, 2, 0, 0}, "10/31/2021 02:00:00"},
        // Around the changes of daylight saving in the US zone.
        {{2021, 3, 13, 23, 59, 58}, "03/13/2021 23:59:58"},
        {{2021, 3, 14, 1, 59, 58}, "03/14/2021 01:59:58"},
        {{2021, 3, 14, 3, 0, 0}, "03/14/2021 03:00:00"},
        {{2021, 7, 4, 12, 0, 0}, "07/04/2021 12:00:00"},
        {{2021, 11, 7, 0, 59, 58}, "11/07/2021 00:59:58"},
        {{2021, 11, 7, 1, 30, 0}, "11/07/2021 01:30:00"},
        {{2021, 11, 7, 2, 0, 0}, "11/07/2021 02:00:00"},
        // The first and last moments a directory entry can hold; after 2038 too.
        {{1980, 1, 1, 0, 0, 0}, "01/01/1980 00:00:00"},
        {{2040, 6, 1, 12, 0, 0}, "06/01/2040 12:00:00"},
        {{2107, 12, 31, 23, 59, 58}, "12/31/2107 23:59:58"},
    };
    for (const char* zoneRule : {kFixedZone, kDaylightSavingZone}) {
        const ScopedTimeZone zone{zoneRule};
        for (const Case& c : cases) {
            // Names the zone and the case in each failure, since the checks below name neither.
            SCOPED_TRACE(std::string(zoneRule) + " " + c.stampText);
            const WatchEntry entry = EntryFromWords(c.local);
            EXPECT_EQ(FormatStampText(entry), c.stampText);
            // The date takes characters 0 to 9 and a blank character 10, so the time starts at 11.
            const std::string date = c.stampText.substr(0, 10);
            const std::string time = c.stampText.substr(11);
            EXPECT_EQ(FormatListLine(entry),
                      "  " + date + "     " + time + "     File: " + std::string(kPath));
            // The fields are in the form people write, with months from 1 and years in full,
            // unlike those of std::tm, which count from 0 and from 1900.
            EXPECT_EQ(StampMonth(entry.stamp), c.local.month);
            EXPECT_EQ(StampDay(entry.stamp), c.local.day);
            EXPECT_EQ(StampYear(entry.stamp), c.local.year);
            EXPECT_EQ(StampHour(entry.stamp), c.local.hour);
            EXPECT_EQ(StampMinute(entry.stamp), c.local.minute);
            EXPECT_EQ(StampSecond(entry.stamp), c.local.second);
        }
    }
}

TEST(StampText, TheListLineOfTheExample) {
    const ScopedTimeZone zone{kFixedZone};
    EXPECT_EQ(FormatListLine(EntryFromWords({1994, 3, 14, 9, 26, 52})),
              "  03/14/1994     09:26:52     File: /home/ann/report.txt");
}

// mktime decides daylight saving from the date, so the calendar time is the right moment.
TEST(StampText, CalendarTimeOfLocalWords) {
    struct Case {
        const char* zone;
        LocalDateTime local;
        std::int64_t time;
    };
    // The fixed zone is nine hours ahead, so midnight on 1 January 2040 is 15:00 UTC on the last
    // day of 2039. The US zone is five hours behind in January and four in July, so noon is 17:00
    // and then 16:00 UTC.
    const std::vector<Case> cases = {
        {kFixedZone, {1994, 3, 14, 9, 26, 52}, UtcSeconds(1994, 3, 14, 0, 26, 52)},
        {kFixedZone, {2040, 1, 1, 0, 0, 0}, UtcSeconds(2039, 12, 31, 15, 0, 0)},
        {kDaylightSavingZone, {2021, 1, 15, 12, 0, 0}, UtcSeconds(2021, 1, 15, 17, 0, 0)},
        {kDaylightSavingZone, {2021, 7, 15, 12, 0, 0}, UtcSeconds(2021, 7, 15, 16, 0, 0)},
        {kFixedZone, {2021, 7, 15, 12, 0, 0}, UtcSeconds(2021, 7, 15, 3, 0, 0)},
    };
    for (const Case& c : cases) {
        const ScopedTimeZone zone{c.zone};
        EXPECT_EQ(EntryFromWords(c.local).stamp.time, c.time) << c.zone;
    }
}

TEST(StampText, BothListLineFormsPutFileInTheSameColumn) {
    const ScopedTimeZone zone{kFixedZone};
    // With no stamp set, the entry keeps the zero stamp, which the list line shows as a missing
    // file.
    WatchEntry missing;
    ASSERT_TRUE(CopyToField(missing.watchedPath, kPath));
    const std::string missingLine = FormatListLine(missing);
    const std::string foundLine = FormatListLine(EntryFromWords({2021, 7, 4, 12, 0, 0}));
    EXPECT_EQ(missingLine, "  File Does Not Exist         File: /home/ann/report.txt");
    for (const std::string& line : {missingLine, foundLine}) {
        // Both forms put 30 characters first: 2 + 19 + 9 for the missing file, 2 + 10 + 5 + 8 + 5
        // for the other. "File: " takes six more, so the path starts at 36.
        EXPECT_EQ(line.find("File: "), 30u) << line;
        EXPECT_EQ(line.substr(36), kPath) << line;
    }
}

// Unlike the list line, the stamp text makes no exception for the zero stamp. Time 0 is midnight
// UTC on 1 January 1970, which is 09:00 nine hours to the east and 19:00 of the day before five
// hours to the west.
TEST(StampText, TheZeroStampIsFormattedLikeAnyOther) {
    struct Case {
        const char* zone;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{{"UTC0", "01/01/1970 00:00:00"},
                                           {kFixedZone, "01/01/1970 09:00:00"},
                                           {kDaylightSavingZone, "12/31/1969 19:00:00"}}) {
        const ScopedTimeZone zone{c.zone};
        WatchEntry entry;
        ASSERT_TRUE(CopyToField(entry.watchedPath, kPath));
        EXPECT_EQ(FormatStampText(entry), c.text) << c.zone;
    }
}

TEST(StampText, SizeNeverShows) {
    const ScopedTimeZone zone{kFixedZone};
    const WatchEntry small = EntryFromWords({2021, 7, 4, 12, 0, 0}, 1);
    const WatchEntry large = EntryFromWords({2021, 7, 4, 12, 0, 0}, 5000);
    // Size 0 alone must not make a zero stamp, or an empty file would be listed as missing.
    const WatchEntry empty = EntryFromWords({2021, 7, 4, 12, 0, 0}, 0);
    EXPECT_EQ(FormatStampText(small), FormatStampText(large));
    EXPECT_EQ(FormatListLine(small), FormatListLine(large));
    // A file of size 0 that exists shows its date and time.
    EXPECT_FALSE(IsZeroStamp(empty.stamp));
    EXPECT_EQ(FormatListLine(empty), FormatListLine(small));
}

// Years outside four digits keep the printf form: at least two digits, never cut.
TEST(StampText, YearsOfOtherLengths) {
    // In UTC the fields of the text are the very ones given to UtcSeconds.
    const ScopedTimeZone zone{"UTC0"};
    struct Case {
        std::int64_t time;
        std::string text;
    };
    const std::vector<Case> cases = {
        {UtcSeconds(999, 12, 31, 23, 59, 59), "12/31/999 23:59:59"},
        {UtcSeconds(1000, 1, 1, 0, 0, 0), "01/01/1000 00:00:00"},
        {UtcSeconds(9999, 12, 31, 23, 59, 59), "12/31/9999 23:59:59"},
        {UtcSeconds(10000, 1, 1, 0, 0, 1), "01/01/10000 00:00:01"},
    };
    for (const Case& c : cases) {
        WatchEntry entry;
        // Set directly, because date words hold only the years 1980 to 2107.
        entry.stamp.time = c.time;
        EXPECT_EQ(FormatStampText(entry), c.text);
    }
}

// The calendar time of the same words follows a change of zone made while the program runs.
TEST(StampText, WordsFollowAChangeOfZone) {
    // Noon on this day is 03:00 UTC in the fixed zone and 16:00 UTC in the US zone in summer. The
    // words stay the same throughout, so a time remembered for them must not outlast its zone.
    const LocalDateTime summerNoon{2021, 7, 4, 12, 0, 0};
    {
        const ScopedTimeZone zone{kFixedZone};
        EXPECT_EQ(EntryFromWords(summerNoon).stamp.time, UtcSeconds(2021, 7, 4, 3, 0, 0));
    }
    {
        const ScopedTimeZone zone{kDaylightSavingZone};
        EXPECT_EQ(EntryFromWords(summerNoon).stamp.time, UtcSeconds(2021, 7, 4, 16, 0, 0));
    }
    // Back in the first zone, the answer of the second must not be given again.
    const ScopedTimeZone zone{kFixedZone};
    EXPECT_EQ(EntryFromWords(summerNoon).stamp.time, UtcSeconds(2021, 7, 4, 3, 0, 0));
}

}  // namespace
