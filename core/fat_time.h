// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Calendar time from the local date and time words of a directory entry.

#include <cstdint>

#include "platform/types.h"

/// The calendar time (seconds since 1970-01-01 00:00:00 UTC) that mktime gives for the local
/// date and time of the words, daylight saving decided by mktime from the date, in the zone of
/// the last look at it (platform/files/local_time.h): a conversion does not look at the zone. Words
/// out of their ranges are carried over as mktime carries them (month 13 is January of the next
/// year).
std::int64_t CalendarTimeFromFatWords(WORD date, WORD time);
