// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/content_reading.h"

#include "core/watch_entry.h"
#include "platform/window/window_system_answer.h"
#include "services/watching/batch_stat.h"

int ContentReadDeadline() {
    return kBatchDeadlineMilliseconds;
}

DigestReading ReadContentOf(const WatchEntry& entry) {
    return DigestFileContent(entry.watchedPath, ContentReadDeadline(), AnswerWindowSystem);
}
