// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fat_time.h"

#include <array>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include "platform/files/local_time.h"

namespace {

struct LocalDateTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};

LocalDateTime SplitFatWords(WORD date, WORD time) {
    return {1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F,
            time >> 11,         (time >> 5) & 0x3F, 2 * (time & 0x1F)};
}

std::int64_t MakeCalendarTime(const LocalDateTime& local) {
    std::tm record{};
    record.tm_sec = local.second;
    record.tm_min = local.minute;
    record.tm_hour = local.hour;
    record.tm_mday = local.day;
    record.tm_mon = local.month - 1;
    record.tm_year = local.year - 1900;
    record.tm_isdst = -1;  // daylight saving decided from the date
    return LocalCalendarTime(record);
}

bool ShowsAs(std::int64_t time, const LocalDateTime& local) {
    std::tm brokenDown{};
    return BreakDownLocalTime(time, &brokenDown) && brokenDown.tm_year + 1900 == local.year &&
           brokenDown.tm_mon + 1 == local.month && brokenDown.tm_mday == local.day &&
           brokenDown.tm_hour == local.hour && brokenDown.tm_min == local.minute &&
           brokenDown.tm_sec == local.second;
}

// A list converts the same words again and again, and each conversion breaks moments down
// three times or more. So the time a conversion gave for a pair of words is remembered and used
// again as long as it still shows those very words in local time; after a change of zone that
// breaks down differently, it is converted again. The memo has a fixed size: each pair of words has
// a set of two places, and a new pair takes the place of the older pair of its set, so nothing else
// is ever forgotten and a list with more dates than places keeps most of them.
struct RememberedTime {
    std::uint32_t key = 0;         // date << 16 | time
    std::uint32_t sinceFirst = 0;  // the time, less kFirstRemembered; 0: an empty place
};
using RememberedSet = std::array<RememberedTime, 2>;

// Every time the words can give (local times of the years 1980 to 2107, and words out of
// their ranges carried over) lies within 32 bits of seconds after this moment, 1979-12-30
// 00:00:00 UTC; any other is not remembered.
constexpr std::int64_t kFirstRemembered = 315'360'000;
constexpr int kSetBits = 16;

RememberedSet& SetOf(std::uint32_t key) {
    static std::vector<RememberedSet> sets(std::size_t{1} << kSetBits);
    // Fibonacci hashing: neighbouring days and times land far apart.
    return sets[(key * 2654435769U) >> (32 - kSetBits)];
}

void Remember(RememberedSet& set, std::uint32_t key, std::int64_t calendarTime) {
    const std::int64_t sinceFirst = calendarTime - kFirstRemembered;
    if (sinceFirst <= 0 || sinceFirst > std::numeric_limits<std::uint32_t>::max()) {
        return;
    }
    // A pair whose remembered time no longer holds keeps its place; any other new pair
    // pushes the older pair of the set out.
    if (set[1].key == key && set[1].sinceFirst != 0) {
        std::swap(set[0], set[1]);
    } else if (set[0].key != key) {
        set[1] = set[0];
    }
    set[0] = {key, static_cast<std::uint32_t>(sinceFirst)};
}

}  // namespace

std::int64_t CalendarTimeFromFatWords(WORD date, WORD time) {
    const LocalDateTime local = SplitFatWords(date, time);
    const std::uint32_t key = (static_cast<std::uint32_t>(date) << 16) | time;
    RememberedSet& set = SetOf(key);
    for (const RememberedTime& remembered : set) {
        if (remembered.sinceFirst != 0 && remembered.key == key) {
            const std::int64_t calendarTime = kFirstRemembered + remembered.sinceFirst;
            if (ShowsAs(calendarTime, local)) {
                return calendarTime;
            }
        }
    }
    const std::int64_t calendarTime = MakeCalendarTime(local);
    Remember(set, key, calendarTime);
    return calendarTime;
}
