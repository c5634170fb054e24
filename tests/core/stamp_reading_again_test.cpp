// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file's stamp again against the stamp it had: an unchanged modification time in an
// unchanged zone takes the known time as it is, and everything else is converted afresh, so
// that no change of the stamp text is ever hidden.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/file_stamp.h"
#include "core/stamp_text.h"
#include "platform/files/local_time.h"
#include "tests/support/test_files.h"

namespace {

class ReadingStampsAgain : public testing::Test {
  protected:
    static std::string TextOf(const FileStamp& stamp) {
        WatchEntry entry;
        entry.stamp = stamp;
        return FormatStampText(entry);
    }

    // The stamp of the file as it is now, read from nothing known.
    FileStamp ReadNow() const {
        FileStamp stamp;
        EXPECT_EQ(ReadFileStamp(stamp, path_.c_str()), 0);
        return stamp;
    }

    FileStamp ReadSince(const FileStamp& known) const {
        FileStamp stamp;
        EXPECT_EQ(ReadFileStampSince(stamp, known, path_.c_str()), 0);
        return stamp;
    }

    TemporaryDirectory files_;
    ScopedTimeZone zone_{kDaylightSavingZone};
    std::string path_ = files_.WriteFile("watched.txt", "x");
};

TEST_F(ReadingStampsAgain, TheSameModificationTimeKeepsTheKnownTime) {
    SetModifiedTime(path_, UtcSeconds(2024, 5, 1, 10, 0, 0));
    FileStamp known = ReadNow();
    EXPECT_EQ(known.modified, UtcSeconds(2024, 5, 1, 10, 0, 0));
    // A time no conversion gives: were the file's time converted, it would not come back.
    known.time = 1234;
    files_.WriteFileAt("watched.txt", UtcSeconds(2024, 5, 1, 10, 0, 0), "longer now");

    const FileStamp again = ReadSince(known);

    EXPECT_EQ(again.time, 1234);
    EXPECT_EQ(again.size, 10) << "the size is always read afresh";
    EXPECT_EQ(again.modified, known.modified);
}

TEST_F(ReadingStampsAgain, AnotherModificationTimeIsConverted) {
    struct Case {
        const char* what;
        std::int64_t before;
        std::int64_t after;
        const char* textAfter;
        bool sameText;
    };
    const std::vector<Case> cases = {
        {"a second later, the same two-second step", UtcSeconds(2024, 5, 1, 14, 0, 0),
         UtcSeconds(2024, 5, 1, 14, 0, 1), "05/01/2024 10:00:00", true},
        {"two seconds later", UtcSeconds(2024, 5, 1, 14, 0, 0), UtcSeconds(2024, 5, 1, 14, 0, 2),
         "05/01/2024 10:00:02", false},
        {"a day earlier", UtcSeconds(2024, 5, 1, 14, 0, 0), UtcSeconds(2024, 4, 30, 14, 0, 0),
         "04/30/2024 10:00:00", false},
        {"the hour that repeats when daylight saving ends", UtcSeconds(2021, 11, 7, 5, 30, 0),
         UtcSeconds(2021, 11, 7, 6, 30, 0), "11/07/2021 01:30:00", true},
        {"the same hour the other way round", UtcSeconds(2021, 11, 7, 6, 30, 0),
         UtcSeconds(2021, 11, 7, 5, 30, 0), "11/07/2021 01:30:00", true},
        {"both before 1980", 0, 86'400, "01/01/1980 00:00:00", true},
    };
    for (const Case& c : cases) {
        SetModifiedTime(path_, c.before);
        const FileStamp known = ReadNow();
        SetModifiedTime(path_, c.after);

        const FileStamp again = ReadSince(known);

        EXPECT_EQ(again.time, ReadNow().time) << c.what;
        EXPECT_EQ(again.modified, c.after) << c.what;
        EXPECT_EQ(TextOf(again), c.textAfter) << c.what;
        EXPECT_EQ(TextOf(again) == TextOf(known), c.sameText) << c.what;
    }
}

// A stamp that was not read from the file (the zero stamp of a missing file, a stamp set from
// date and time words) has no modification time to compare with, even one that happens to be
// the file's.
TEST_F(ReadingStampsAgain, AStampNotReadFromTheFileIsNeverTakenAsKnown) {
    SetModifiedTime(path_, 0);
    const FileStamp zero;
    const FileStamp fromZero = ReadSince(zero);
    EXPECT_EQ(TextOf(fromZero), "01/01/1980 00:00:00");
    EXPECT_NE(TextOf(fromZero), TextOf(zero));

    FileStamp fromWords;
    SetStampFromDirectoryEntry(fromWords, DirectoryEntry{1, FatDateWord(1994, 3, 14), 0});
    EXPECT_EQ(TextOf(ReadSince(fromWords)), "01/01/1980 00:00:00");
}

TEST_F(ReadingStampsAgain, AStampOfAnotherZoneIsConvertedAgain) {
    // Before 1980 the directory holds the first moment of 1980 in local time, which is another
    // moment in every zone: a stamp taken in one zone shows another time in the next.
    SetModifiedTime(path_, 0);
    BeginTimeConversions();  // as every pass does first
    const FileStamp known = ReadNow();
    ASSERT_EQ(TextOf(known), "01/01/1980 00:00:00");

    // The zone changes as it does under a running program: in the environment, with nobody
    // calling tzset; the next run of conversions looks at it.
    setenv("TZ", kFixedZone, 1);
    BeginTimeConversions();
    const FileStamp again = ReadSince(known);

    EXPECT_NE(again.time, known.time);
    EXPECT_EQ(TextOf(again), "01/01/1980 00:00:00");
    EXPECT_EQ(TextOf(known), "01/01/1980 14:00:00") << "the old time, shown in the new zone";
}

}  // namespace
