// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Local time as the C library keeps it (TZ, else the system's zone file), broken down without
// looking at the zone on every call: localtime and mktime look at the zone file each time they
// run, which costs as much as looking a file up. The zone is looked at once for each run of
// conversions instead (BeginTimeConversions, once a scan pass), and once before the very first
// breakdown. Between two looks the conversions learn where the zone's offset holds still, and
// break the moments there down by arithmetic: the times of a list lie close together.

#include <cstdint>
#include <ctime>

/// Breaks a calendar time (seconds since 1970-01-01 00:00:00 UTC) down into local time, as
/// localtime does, in the zone of the last look. False, and the record left alone, when the
/// time cannot be broken down.
bool BreakDownLocalTime(std::int64_t time, std::tm* fields);

/// The calendar time of a local date and time, as mktime gives it with tm_isdst -1 (fields out
/// of their ranges carried over as mktime carries them), in the zone of the last look: the zone
/// is not looked at again. A local time that names no moment or two (the hour skipped and the
/// hour repeated when the clocks change) is left to mktime itself, which looks at the zone.
/// -1 when mktime gives it.
std::int64_t LocalCalendarTime(const std::tm& fields);

/// Looks at the zone again (TZ, the zone file it names and tzset) before a run of conversions,
/// so that a zone changed since the last look is followed from here on.
void BeginTimeConversions();

/// A mark of the zone of the last look, never 0: the same as long as every look found the same
/// zone (the same TZ text and the same zone file, by its identity and its change time).
std::uint32_t TimeZoneMark();
