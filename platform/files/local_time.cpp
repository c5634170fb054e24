// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/local_time.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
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

// What tzset leaves of the zone where everyone can see it: anyone's tzset that changes the
// C library's zone changes it.
struct ZoneSetting {
    long offset = 0;  // of standard time, west of UTC
    int daylight = 0;
    const char* names[2] = {nullptr, nullptr};
};

ZoneSetting CurrentZoneSetting() {
    return ZoneSetting{timezone, daylight, {tzname[0], tzname[1]}};
}

bool SameSetting(const ZoneSetting& a, const ZoneSetting& b) {
    return a.offset == b.offset && a.daylight == b.daylight && a.names[0] == b.names[0] &&
           a.names[1] == b.names[1];
}

// Moments over which the zone's offset does not change, learnt from the breakdowns the C
// library made: where the local times of two moments at most two days apart are their moments
// plus one offset, no change of the clocks and no leap second lies between them (no zone changes
// its clocks twice within two days). The times a list converts lie close together, so most
// breakdowns fall in the stretch and are arithmetic. Forgotten at every look at the zone.
struct SteadyStretch {
    bool known = false;
    std::int64_t from = 0;  // both ends belong to it
    std::int64_t to = 0;
    std::tm sample{};        // the breakdown at from, for the fields arithmetic does not give
    char zoneName[16] = {};  // the sample's tm_zone, kept here: the C library's may go
    ZoneSetting setting;     // the zone it was learnt in
};

SteadyStretch& Stretch() {
    static SteadyStretch stretch;
    return stretch;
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
    Stretch().known = false;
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

// The date of a count of days from 1970-01-01, in the proleptic Gregorian calendar.
void CivilFromDays(std::int64_t days, std::tm* fields) {
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    fields->tm_year = static_cast<int>(year - 1900);
    fields->tm_mon = static_cast<int>(month - 1);
    fields->tm_mday = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    fields->tm_yday = static_cast<int>(days - DaysFromCivil(year, 1, 1));
    fields->tm_wday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
}

// The local time of a moment by the zone's offset alone, all but tm_isdst and tm_zone.
void BreakDownByOffset(std::int64_t moment, long offset, std::tm* fields) {
    const std::int64_t local = moment + offset;
    const std::int64_t days = (local >= 0 ? local : local - 86399) / 86400;
    const std::int64_t second = local - days * 86400;
    CivilFromDays(days, fields);
    fields->tm_hour = static_cast<int>(second / 3600);
    fields->tm_min = static_cast<int>(second / 60 % 60);
    fields->tm_sec = static_cast<int>(second % 60);
    fields->tm_gmtoff = offset;
}

bool SameLocalTime(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec &&
           a.tm_wday == b.tm_wday && a.tm_yday == b.tm_yday && a.tm_gmtoff == b.tm_gmtoff &&
           a.tm_isdst == b.tm_isdst;
}

bool InStretch(std::int64_t moment) {
    const SteadyStretch& stretch = Stretch();
    return stretch.known && moment >= stretch.from && moment <= stretch.to &&
           SameSetting(stretch.setting, CurrentZoneSetting());
}

void TryToReach(std::int64_t moment);

// Gives the moment's local time as localtime_r does; false when it cannot be broken down.
bool BreakDownAt(std::int64_t moment, std::tm* fields) {
    if (!InStretch(moment)) {
        TryToReach(moment);
    }
    if (InStretch(moment)) {
        const SteadyStretch& stretch = Stretch();
        BreakDownByOffset(moment, stretch.sample.tm_gmtoff, fields);
        fields->tm_isdst = stretch.sample.tm_isdst;
        fields->tm_zone = stretch.zoneName;
        return true;
    }
    const time_t calendarTime = static_cast<time_t>(moment);
    if (static_cast<std::int64_t>(calendarTime) != moment) {
        return false;
    }
    return localtime_r(&calendarTime, fields) != nullptr;
}

// Learns that the offset holds from one moment to another, at most two days later, from their
// breakdowns; a stretch that overlaps the one known grows by it.
void LearnStretch(std::int64_t from, const std::tm& atFrom, std::int64_t to, const std::tm& atTo) {
    std::tm byOffset{};
    BreakDownByOffset(from, atFrom.tm_gmtoff, &byOffset);
    byOffset.tm_isdst = atFrom.tm_isdst;
    if (to - from > 2 * 86400 || !SameLocalTime(byOffset, atFrom)) {
        return;
    }
    BreakDownByOffset(to, atFrom.tm_gmtoff, &byOffset);
    byOffset.tm_isdst = atFrom.tm_isdst;
    if (!SameLocalTime(byOffset, atTo)) {
        return;
    }
    SteadyStretch& stretch = Stretch();
    const ZoneSetting setting = CurrentZoneSetting();
    const bool joins = stretch.known && SameSetting(stretch.setting, setting) &&
                       from <= stretch.to && to >= stretch.from &&
                       stretch.sample.tm_gmtoff == atFrom.tm_gmtoff &&
                       stretch.sample.tm_isdst == atFrom.tm_isdst;
    if (joins) {
        stretch.from = std::min(stretch.from, from);
        stretch.to = std::max(stretch.to, to);
        return;
    }
    stretch.known = true;
    stretch.from = from;
    stretch.to = to;
    stretch.sample = atFrom;
    stretch.setting = setting;
    const char* zoneName = atFrom.tm_zone != nullptr ? atFrom.tm_zone : "";
    std::snprintf(stretch.zoneName, sizeof stretch.zoneName, "%s", zoneName);
}

// For a moment at most two days beyond the stretch: the stretch is tried two days further that
// way, which one breakdown by the C library tells, so that it serves the moments between.
void TryToReach(std::int64_t moment) {
    constexpr std::int64_t kTwoDays = 2 * 86400;
    const SteadyStretch& stretch = Stretch();
    if (!stretch.known || !SameSetting(stretch.setting, CurrentZoneSetting())) {
        return;
    }
    std::int64_t near = 0;
    std::int64_t far = 0;
    if (moment > stretch.to && moment - stretch.to <= kTwoDays) {
        near = stretch.to;
        far = stretch.to + kTwoDays;
    } else if (moment < stretch.from && stretch.from - moment <= kTwoDays) {
        near = stretch.from;
        far = stretch.from - kTwoDays;
    } else {
        return;
    }
    const time_t farTime = static_cast<time_t>(far);
    std::tm atNear{};
    std::tm atFar{};
    if (static_cast<std::int64_t>(farTime) != far || !BreakDownAt(near, &atNear) ||
        localtime_r(&farTime, &atFar) == nullptr) {
        return;
    }
    if (near < far) {
        LearnStretch(near, atNear, far, atFar);
    } else {
        LearnStretch(far, atFar, near, atNear);
    }
}

// The zone's offset from UTC at the moment, in the zone of the last look; false when the time
// cannot be broken down.
bool OffsetAt(std::int64_t moment, long* offset) {
    std::tm brokenDown{};
    if (!BreakDownAt(moment, &brokenDown)) {
        return false;
    }
    *offset = brokenDown.tm_gmtoff;
    return true;
}

// Whether the moment's local time is the wall clock (a local time as if it were UTC). It is
// not the moment plus the zone's offset where the zone counts leap seconds.
bool Shows(std::int64_t moment, std::int64_t wallClock, bool* brokenDown) {
    std::tm fields{};
    *brokenDown = BreakDownAt(moment, &fields);
    return *brokenDown && AsIfUniversal(fields) == wallClock;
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
        bool brokenDown = false;
        const bool shows = Shows(candidate, wallClock, &brokenDown);
        if (!brokenDown) {
            return false;
        }
        if (!shows || (found > 0 && candidate == *moment)) {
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
    // Within the stretch the offsets a day either way are its own, and its moment shows the time.
    if (InStretch(wallClock - 86400) && InStretch(wallClock + 86400)) {
        *moment = wallClock - Stretch().sample.tm_gmtoff;
        return true;
    }
    std::tm before{};
    std::tm after{};
    if (!BreakDownAt(wallClock - 86400, &before) || !BreakDownAt(wallClock + 86400, &after) ||
        before.tm_gmtoff != after.tm_gmtoff) {
        return false;
    }
    LearnStretch(wallClock - 86400, before, wallClock + 86400, after);
    bool brokenDown = false;
    if (!Shows(wallClock - before.tm_gmtoff, wallClock, &brokenDown)) {
        return false;
    }
    *moment = wallClock - before.tm_gmtoff;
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
    std::tm brokenDown{};
    if (!BreakDownAt(time, &brokenDown)) {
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
