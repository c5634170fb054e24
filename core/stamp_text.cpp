// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stamp_text.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/text_field.h"

namespace {

bool IsBetween(int value, int low, int high) {
    return value >= low && value <= high;
}

void PutDigits(char* out, int value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// The date, the gap and the time as "%02d/%02d/%02d", gap, "%02d:%02d:%02d" give them.
// snprintf costs more than the directory lookup that the scan makes for each entry, so the
// digits of every date a file can have are written directly, with the same result.
std::string DateGapTime(const StampFields& fields, std::string_view gap) {
    const bool twoDigitFields = IsBetween(fields.month, 0, 99) && IsBetween(fields.day, 0, 99) &&
                                IsBetween(fields.hour, 0, 99) && IsBetween(fields.minute, 0, 99) &&
                                IsBetween(fields.second, 0, 99);
    if (!twoDigitFields || !IsBetween(fields.year, 1000, 9999)) {
        char text[128];
        std::snprintf(text, sizeof text, "%02d/%02d/%02d%.*s%02d:%02d:%02d", fields.month,
                      fields.day, fields.year, static_cast<int>(gap.size()), gap.data(),
                      fields.hour, fields.minute, fields.second);
        return text;
    }
    char text[32] = "MM/DD/YYYY";
    PutDigits(&text[0], fields.month, 2);
    PutDigits(&text[3], fields.day, 2);
    PutDigits(&text[6], fields.year, 4);
    char* const time = std::copy(gap.begin(), gap.end(), &text[10]);
    std::copy_n("HH:MM:SS", 8, time);
    PutDigits(&time[0], fields.hour, 2);
    PutDigits(&time[3], fields.minute, 2);
    PutDigits(&time[6], fields.second, 2);
    return std::string(text, time + 8);
}

}  // namespace

std::string FormatStampText(const WatchEntry& entry) {
    return DateGapTime(ReadStampFields(entry.stamp), " ");
}

std::string FormatListLine(const WatchEntry& entry) {
    const std::string_view path = FieldText(entry.watchedPath);
    if (entry.awaitingAnswer) {
        return std::string("  Not Answering               File: ").append(path);
    }
    if (IsZeroStamp(entry.stamp)) {
        return std::string("  File Does Not Exist         File: ").append(path);
    }
    return std::string("  ")
        .append(DateGapTime(ReadStampFields(entry.stamp), "     "))
        .append("     File: ")
        .append(path);
}
