// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar times from date and time words over more dates than the remembered times have
// room for, and across a change of zone: every answer is the one mktime gives.

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <vector>

#include "core/fat_time.h"
#include "platform/files/local_time.h"
#include "tests/support/test_files.h"

namespace {

struct Words {
    WORD date;
    WORD time;
    std::int64_t utc;  // the words' date and time read as UTC
};

// Every two hours and two seconds from 1990 on: no two share their words, and all of them
// together are more than the 65,536 that are remembered at once.
std::vector<Words> ManyDistinctWords(int count) {
    std::vector<Words> words;
    std::int64_t utc = UtcSeconds(1990, 1, 1, 0, 0, 0);
    for (int i = 0; i < count; ++i, utc += 2 * 3600 + 2) {
        std::tm fields{};
        const time_t seconds = static_cast<time_t>(utc);
        gmtime_r(&seconds, &fields);
        words.push_back({FatDateWord(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday),
                         FatTimeWord(fields.tm_hour, fields.tm_min, fields.tm_sec), utc});
    }
    return words;
}

// Checks every pair against the zone's fixed offset east of UTC; gives the number that differ.
int WrongTimes(const std::vector<Words>& words, std::int64_t offset) {
    int wrong = 0;
    for (const Words& w : words) {
        wrong += CalendarTimeFromFatWords(w.date, w.time) != w.utc - offset ? 1 : 0;
    }
    return wrong;
}

TEST(CalendarTimesFromWords, StayRightPastTheRememberedDates) {
    const ScopedTimeZone zone{kFixedZone};
    const std::vector<Words> words = ManyDistinctWords(70'000);
    // Twice over: the second time many pairs find their slot taken by another pair.
    EXPECT_EQ(WrongTimes(words, kFixedZoneOffset), 0);
    EXPECT_EQ(WrongTimes(words, kFixedZoneOffset), 0);
    // The first pairs once more, after all the others came by.
    EXPECT_EQ(WrongTimes({words.begin(), words.begin() + 1000}, kFixedZoneOffset), 0);
}

TEST(CalendarTimesFromWords, FollowAChangeOfZone) {
    const std::vector<Words> words = ManyDistinctWords(2000);
    {
        const ScopedTimeZone zone{kFixedZone};
        EXPECT_EQ(WrongTimes(words, kFixedZoneOffset), 0);
    }
    const ScopedTimeZone zone{"CET-1"};
    EXPECT_EQ(WrongTimes(words, 3600), 0);
    // And back, changed in the environment alone, looked at once for a run of conversions.
    setenv("TZ", kFixedZone, 1);
    BeginTimeConversions();
    EXPECT_EQ(WrongTimes(words, kFixedZoneOffset), 0);
}

}  // namespace
