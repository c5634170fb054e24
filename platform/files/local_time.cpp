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

}  // namespace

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
