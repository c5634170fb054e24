// SPDX-License-Identifier: GPL-3.0-or-later
// Notices of files injected and settled by hand, through the file notice hook.
#include "platform/testing/file_notice_seam.h"

#include "platform/testing/seam_parts.h"
#include "services/watching/directory_monitors.h"
#include "services/watching/file_notice_hook.h"
#include "services/watching/file_notices.h"

namespace {

// Stands in for the kernel and the clock behind the directory monitors. The installed hook answers
// from the two variables here, which tests change, while the injecting functions feed notices
// straight into the recording code. ResetFileNoticeSeam must run first, as nothing else here
// installs the hook.
bool refusingWatches = false;
long long settleClock = 0;  // µs

bool RefusesWatch(const char*) {
    return refusingWatches;
}

long long SettleClock() {
    return settleClock;
}

const FileNoticeHook kFileNoticeHook{RefusesWatch, SettleClock};

}  // namespace

void ResetFileNoticeSeam() {
    InstalledFileNoticeHook = &kFileNoticeHook;
    refusingWatches = false;
    settleClock = 0;
    StopMonitoringAllDirectories();
}

void InjectFileNotice(const std::string& path) {
    RecordFileNotice(path);
}

void InjectFinishedFileNotice(const std::string& path) {
    RecordFileNotice(path, NoticeKind::kFinished);
}

void InjectNoticeQueueOverflow() {
    RecordLostNotices();
}

void AdvanceSettleClock(int milliseconds) {
    // Milliseconds to microseconds: 250 adds 250000. The clock moves before the paths are settled,
    // so that they are judged by the new time.
    settleClock += 1000LL * milliseconds;
    SettleDuePathsNow();
}

void EndSettleTimes() {
    EndSettleTimesNow();
}

std::vector<std::string> PathsWaitingForSettleTime() {
    return PathsWaitingToSettle();
}

void RefuseWatchesAsAtTheLimit(bool refuse) {
    // Takes effect through RefusesWatch, whatever the directory, until changed or reset.
    refusingWatches = refuse;
}
