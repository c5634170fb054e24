#include "platform/files/local_time.h"

#include <time.h>

namespace {

// localtime_r, unlike localtime, does not look for a new zone; tzset does. The coarse clock
// is the cheapest to ask and precise enough for a one-second step.
void FollowZoneChanges() {
    static bool zoneRead = false;
    static time_t lastRead = 0;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    if (!zoneRead || now.tv_sec != lastRead) {
        tzset();
        zoneRead = true;
        lastRead = now.tv_sec;
    }
}

}  // namespace

bool BreakDownLocalTime(std::int64_t time, std::tm* fields) {
    FollowZoneChanges();
    const time_t calendarTime = static_cast<time_t>(time);
    if (static_cast<std::int64_t>(calendarTime) != time) {
        return false;
    }
    std::tm brokenDown{};
    if (localtime_r(&calendarTime, &brokenDown) == nullptr) {
        return false;
    }
    *fields = brokenDown;
    return true;
}
