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

}  // namespace
