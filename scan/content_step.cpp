// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/content_step.h"

#include <cstring>

ContentStep DecideContentStep(bool contentOnly, const ContentDigest* held,
                              const DigestReading& reading) {
    if (!contentOnly) {
        return ContentStep::kLaunch;
    }
    if (reading.answer != DigestAnswer::kRead) {
        return ContentStep::kLaunchUnread;
    }
    if (held != nullptr && *held == reading.digest) {
        return ContentStep::kStayQuiet;
    }
    return ContentStep::kLaunchNewContent;
}

std::string UnreadContentNote(const DigestReading& reading, int deadlineMilliseconds) {
    switch (reading.answer) {
        case DigestAnswer::kRead:
            return "";
        case DigestAnswer::kNotRead:
            return std::string("content not read: ") + std::strerror(reading.error);
        case DigestAnswer::kNotInTime:
            break;
    }
    const int seconds = (deadlineMilliseconds + 999) / 1000;
    return "content not read within " + std::to_string(seconds) + " s";
}
