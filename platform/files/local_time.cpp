// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/local_time.h"

#include <sys/stat.h>
#include <time.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

// What tells one zone from another: the TZ text and the zone file it names, as glibc finds
// them. glibc reads a zone file again when its identity or its change time differs; the same
// tells us a zone changed under an unchanged name.
struct ZoneLook {
    bool zoneSet = false;    // TZ is set
    std::string zone;        // the text of TZ
    std::string zoneFolder;  // the text of TZDIR
    bool fileFound = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
};

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool SameZone(const ZoneLook& a, const ZoneLook& b) {
    return a.zoneSet == b.zoneSet && a.zone == b.zone && a.zoneFolder == b.zoneFolder &&
           a.fileFound == b.fileFound && a.device == b.device && a.inode == b.inode &&
           a.size == b.size && SameTime(a.modified, b.modified) && SameTime(a.changed, b.changed);
}

// The file glibc reads for the zone: /etc/localtime when TZ is not set, else the name TZ gives
// (a leading ':' dropped), under TZDIR or /usr/share/zoneinfo unless it is absolute. A rule
// such as "EST5EDT,M3.2.0,M11.1.0" names no file, and then only the text counts.
std::string ZoneFileOf(const ZoneLook& look) {
    if (!look.zoneSet) {
        return "/etc/localtime";
    }
    const std::string name = look.zone.starts_with(':') ? look.zone.substr(1) : look.zone;
    if (name.empty() || name.starts_with('/')) {
        return name;
    }
    return (look.zoneFolder.empty() ? std::string("/usr/share/zoneinfo") : look.zoneFolder) + "/" +
           name;
}

ZoneLook LookAtZone() {
    ZoneLook look;
    const char* zone = std::getenv("TZ");
    look.zoneSet = zone != nullptr;
    look.zone = zone != nullptr ? zone : "";
    const char* folder = std::getenv("TZDIR");
    look.zoneFolder = folder != nullptr ? folder : "";
    const std::string file = ZoneFileOf(look);
    struct stat status {};
    if (!file.empty() && stat(file.c_str(), &status) == 0) {
        look.fileFound = true;
        look.device = status.st_dev;
        look.inode = status.st_ino;
        look.size = status.st_size;
        look.modified = status.st_mtim;
        look.changed = status.st_ctim;
    }
    return look;
}

struct ZoneState {
    bool looked = false;
    ZoneLook last;
    std::uint32_t mark = 1;
};

ZoneState& Zone() {
    static ZoneState state;
    return state;
}

// localtime_r, unlike localtime, does not look for a new zone; tzset does.
void Look() {
    ZoneState& state = Zone();
    tzset();
    ZoneLook look = LookAtZone();
    if (state.looked && !SameZone(look, state.last)) {
        ++state.mark;
        if (state.mark == 0) {
            state.mark = 1;
        }
    }
    state.last = std::move(look);
    state.looked = true;
}

void LookOnce() {
    if (!Zone().looked) {
        Look();
    }
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar, month 1 to 12.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The local date and time as if it were a time of day in UTC: seconds since 1970, with the
// fields out of their ranges carried over.
std::int64_t AsIfUniversal(const std::tm& fields) {
    const std::int64_t months =
        (static_cast<std::int64_t>(fields.tm_year) + 1900) * 12 + fields.tm_mon;
    const std::int64_t year = (months >= 0 ? months : months - 11) / 12;
    const std::int64_t month = months - year * 12 + 1;
    return (DaysFromCivil(year, month, 1) + fields.tm_mday - 1) * 86400 +
           static_cast<std::int64_t>(fields.tm_hour) * 3600 +
           static_cast<std::int64_t>(fields.tm_min) * 60 + fields.tm_sec;
}

// The zone's offset from UTC at the moment, in the zone of the last look; false when the time
// cannot be broken down.
bool OffsetAt(std::int64_t moment, long* offset) {
    const time_t calendarTime = static_cast<time_t>(moment);
    std::tm brokenDown{};
    if (localtime_r(&calendarTime, &brokenDown) == nullptr) {
        return false;
    }
    *offset = brokenDown.tm_gmtoff;
    return true;
}

// The one moment that shows the local time, tried with the offsets of the day before, the
// moment itself and the day after (no zone changes its offset twice within two days, nor by
// more than a day); false when none or two show it, or a moment cannot be broken down.
bool OnlyMomentShowing(std::int64_t wallClock, std::int64_t* moment) {
    int found = 0;
    for (const std::int64_t probe : {wallClock - 86400, wallClock, wallClock + 86400}) {
        long offset = 0;
        if (!OffsetAt(probe, &offset)) {
            return false;
        }
        const std::int64_t candidate = wallClock - offset;
        long offsetThen = 0;
        if (!OffsetAt(candidate, &offsetThen)) {
            return false;
        }
        if (candidate + offsetThen != wallClock || (found > 0 && candidate == *moment)) {
            continue;
        }
        if (++found > 1) {
            return false;
        }
        *moment = candidate;
    }
    return found == 1;
}

// Most local times lie far from any change of the clocks: the zone's offset is the same a day
// before and a day after (no zone changes its clocks twice within two days), and the moment it
// gives shows the time. Three breakdowns tell it.
bool MomentAwayFromChanges(std::int64_t wallClock, std::int64_t* moment) {
    long before = 0;
    long after = 0;
    long then = 0;
    if (!OffsetAt(wallClock - 86400, &before) || !OffsetAt(wallClock + 86400, &after) ||
        before != after || !OffsetAt(wallClock - before, &then) || then != before) {
        return false;
    }
    *moment = wallClock - before;
    return true;
}

}  // namespace

std::int64_t LocalCalendarTime(const std::tm& fields) {
    LookOnce();
    std::int64_t moment = 0;
    const std::int64_t wallClock = AsIfUniversal(fields);
    if (MomentAwayFromChanges(wallClock, &moment) || OnlyMomentShowing(wallClock, &moment)) {
        return moment;
    }
    std::tm record = fields;
    record.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&record));
}

bool BreakDownLocalTime(std::int64_t time, std::tm* fields) {
    LookOnce();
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

void BeginTimeConversions() {
    Look();
}

std::uint32_t TimeZoneMark() {
    LookOnce();
    return Zone().mark;
}
