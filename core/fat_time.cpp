#include "core/fat_time.h"

#include <ctime>
#include <unordered_map>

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
    record.tm_isdst = -1;  // mktime decides daylight saving from the date
    return static_cast<std::int64_t>(std::mktime(&record));
}

bool ShowsAs(std::int64_t time, const LocalDateTime& local) {
    std::tm brokenDown{};
    return BreakDownLocalTime(time, &brokenDown) && brokenDown.tm_year + 1900 == local.year &&
           brokenDown.tm_mon + 1 == local.month && brokenDown.tm_mday == local.day &&
           brokenDown.tm_hour == local.hour && brokenDown.tm_min == local.minute &&
           brokenDown.tm_sec == local.second;
}

// mktime reads the zone file again on every call, which costs as much as the directory lookup
// itself, and every scan converts the same words again. So the time mktime gave for a pair of
// words is remembered and used again as long as it still shows those very words in local time;
// after a change of zone that breaks down differently, mktime is asked again.
using RememberedTimes = std::unordered_map<std::uint32_t, std::int64_t>;
constexpr std::size_t kMostRememberedTimes = 1 << 16;

RememberedTimes& Remembered() {
    static RememberedTimes remembered;
    return remembered;
}

}  // namespace

std::int64_t CalendarTimeFromFatWords(WORD date, WORD time) {
    const LocalDateTime local = SplitFatWords(date, time);
    const std::uint32_t key = (static_cast<std::uint32_t>(date) << 16) | time;
    RememberedTimes& remembered = Remembered();
    const auto found = remembered.find(key);
    if (found != remembered.end() && ShowsAs(found->second, local)) {
        return found->second;
    }
    const std::int64_t calendarTime = MakeCalendarTime(local);
    if (remembered.size() >= kMostRememberedTimes) {
        remembered.clear();
    }
    remembered[key] = calendarTime;
    return calendarTime;
}
