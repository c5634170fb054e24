// SPDX-License-Identifier: GPL-3.0-or-later
// The zone as the breakdowns see it: looked at once for a run of conversions, and marked
// anew only when it changed.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/files/local_time.h"
#include "tests/support/test_files.h"

namespace {

int LocalHourOf(std::int64_t time) {
    std::tm fields{};
    EXPECT_TRUE(BreakDownLocalTime(time, &fields));
    return fields.tm_hour;
}

TEST(LocalTime, AZoneChangedInTheEnvironmentIsFollowedFromTheNextLook) {
    const ScopedTimeZone zone{kFixedZone};
    BeginTimeConversions();
    const std::int64_t noonUtc = UtcSeconds(2024, 5, 1, 12, 0, 0);
    EXPECT_EQ(LocalHourOf(noonUtc), 21);
    const std::uint32_t tokyo = TimeZoneMark();
    EXPECT_NE(tokyo, 0u);

    setenv("TZ", "CET-1", 1);
    BeginTimeConversions();
    EXPECT_EQ(LocalHourOf(noonUtc), 13);
    const std::uint32_t central = TimeZoneMark();
    EXPECT_NE(central, tokyo);

    setenv("TZ", kFixedZone, 1);
    BeginTimeConversions();
    EXPECT_EQ(LocalHourOf(noonUtc), 21);
    EXPECT_NE(TimeZoneMark(), central);
}

TEST(LocalTime, TheMarkStaysWhileTheZoneDoes) {
    const ScopedTimeZone zone{kDaylightSavingZone};
    BeginTimeConversions();
    const std::uint32_t mark = TimeZoneMark();
    for (int look = 0; look < 3; ++look) {
        BeginTimeConversions();
        EXPECT_EQ(TimeZoneMark(), mark);
    }
}

// A named zone is its file: the same name whose file was replaced is another zone.
TEST(LocalTime, AZoneFileReplacedUnderItsNameIsAnotherZone) {
    TemporaryDirectory folder;
    const std::string file = folder.WriteFile("Zone", "not a zone file, which glibc reads as UTC");
    const ScopedTimeZone zone{(":" + file).c_str()};
    BeginTimeConversions();
    const std::uint32_t before = TimeZoneMark();
    BeginTimeConversions();
    EXPECT_EQ(TimeZoneMark(), before);

    folder.WriteFile("Zone.new", "another zone file");
    ASSERT_EQ(std::rename(folder.PathOf("Zone.new").c_str(), file.c_str()), 0);
    BeginTimeConversions();
    EXPECT_NE(TimeZoneMark(), before);
}

// Runs of moments close together, as a list's times lie: most breakdowns then come from what
// the ones before learnt of the zone. Each must still be the C library's own, across changes of
// the clocks (whole and half hours), leap seconds, and runs forwards and backwards.
TEST(LocalTime, RunsOfNearbyMomentsBreakDownAsTheCLibraryDoes) {
    struct Run {
        std::int64_t first;
        std::int64_t step;  // seconds, either way
        int count;
    };
    const Run runs[] = {
        {UtcSeconds(2024, 1, 1, 0, 0, 0), 4337, 2500},     // the whole of 2024, onwards
        {UtcSeconds(2024, 12, 31, 0, 0, 0), -4337, 2500},  // and back
        {UtcSeconds(2024, 3, 30, 0, 0, 0), 61, 6000},      // minutes about a spring change
        {UtcSeconds(2024, 10, 26, 12, 0, 0), 7, 30000},    // seconds about an autumn change
        {UtcSeconds(2016, 12, 31, 23, 0, 0), 1, 7200},     // about a leap second
        {UtcSeconds(1969, 12, 30, 0, 0, 0), 3607, 100},    // before 1970
    };
    for (const char* name :
         {"UTC", kFixedZone, kDaylightSavingZone, ":Europe/Berlin", ":America/New_York",
          ":Australia/Lord_Howe", ":Asia/Kolkata", ":right/Europe/Berlin", ":right/UTC"}) {
        const ScopedTimeZone zone{name};
        BeginTimeConversions();
        for (const Run& run : runs) {
            for (int index = 0; index < run.count; ++index) {
                const std::int64_t moment = run.first + run.step * index;
                const time_t calendarTime = static_cast<time_t>(moment);
                std::tm expected{};
                ASSERT_NE(localtime_r(&calendarTime, &expected), nullptr);
                std::tm fields{};
                ASSERT_TRUE(BreakDownLocalTime(moment, &fields));
                const auto shown = [](const std::tm& t) {
                    char text[64];
                    std::snprintf(text, sizeof text,
                                  "%04d-%02d-%02d %02d:%02d:%02d d%d y%d w%d %ld", t.tm_year + 1900,
                                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                                  t.tm_isdst, t.tm_yday, t.tm_wday, t.tm_gmtoff);
                    return std::string(text);
                };
                ASSERT_EQ(shown(fields), shown(expected)) << name << " at " << moment;
                std::tm forMktime = expected;
                forMktime.tm_isdst = -1;
                std::tm forUs = forMktime;
                ASSERT_EQ(LocalCalendarTime(forUs),
                          static_cast<std::int64_t>(std::mktime(&forMktime)))
                    << name << " " << shown(expected);
            }
        }
    }
}

}  // namespace

// Each local time of the table in each zone, as mktime gives it: ordinary times, fields out of
// their ranges, the hour skipped and the hour repeated when the clocks change.
TEST(LocalTime, CalendarTimesAreThoseOfMktime) {
    struct Local {
        int year, month, day, hour, minute, second;
    };
    const Local times[] = {
        {2024, 5, 1, 10, 0, 0},    {1980, 1, 1, 0, 0, 0},    {2107, 12, 31, 23, 59, 58},
        {2024, 2, 29, 12, 30, 30}, {2023, 13, 1, 0, 0, 0},   {2024, 3, 0, 31, 63, 62},
        {2024, 3, 31, 2, 30, 0},   {2024, 10, 27, 2, 30, 0}, {2024, 3, 10, 2, 30, 0},
        {2024, 11, 3, 1, 30, 0},   {2038, 1, 19, 3, 14, 8},  {1999, 12, 31, 23, 59, 59},
    };
    for (const char* name : {"UTC", kFixedZone, kDaylightSavingZone, "EST5EDT,M3.2.0,M11.1.0",
                             ":Europe/Berlin", ":America/New_York", ":Australia/Lord_Howe"}) {
        const ScopedTimeZone zone{name};
        BeginTimeConversions();
        for (const Local& local : times) {
            std::tm fields{};
            fields.tm_year = local.year - 1900;
            fields.tm_mon = local.month - 1;
            fields.tm_mday = local.day;
            fields.tm_hour = local.hour;
            fields.tm_min = local.minute;
            fields.tm_sec = local.second;
            fields.tm_isdst = -1;
            std::tm forMktime = fields;
            EXPECT_EQ(LocalCalendarTime(fields), static_cast<std::int64_t>(std::mktime(&forMktime)))
                << name << " " << local.year << "-" << local.month << "-" << local.day << " "
                << local.hour << ":" << local.minute << ":" << local.second;
        }
    }
}
