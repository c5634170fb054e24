#pragma once
// Local time as the C library keeps it (TZ, else the system's zone file), broken down without
// re-reading the zone on every call: localtime and mktime look at the zone file each time they
// run, which costs as much as looking a file up. The zone is read again at most once a second,
// so a change of the system's zone is followed within a second.

#include <cstdint>
#include <ctime>

/// Breaks a calendar time (seconds since 1970-01-01 00:00:00 UTC) down into local time, as
/// localtime does. False, and the record left alone, when the time cannot be broken down.
bool BreakDownLocalTime(std::int64_t time, std::tm* fields);
