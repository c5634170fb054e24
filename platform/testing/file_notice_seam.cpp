// Notices of files injected and settled by hand, through the file notice hook.
#include "platform/testing/file_notice_seam.h"

#include "platform/testing/seam_parts.h"
#include "services/watching/directory_monitors.h"
#include "services/watching/file_notice_hook.h"
#include "services/watching/file_notices.h"

namespace {

bool refusingWatches = false;

bool RefusesWatch(const char*) {
    return refusingWatches;
}

const FileNoticeHook kFileNoticeHook{RefusesWatch};

}  // namespace

void ResetFileNoticeSeam() {
    InstalledFileNoticeHook = &kFileNoticeHook;
    refusingWatches = false;
    StopMonitoringAllDirectories();
}

void InjectFileNotice(const std::string& path) {
    RecordFileNotice(path);
}

void EndSettleTimes() {
    EndSettleTimesNow();
}

std::vector<std::string> PathsWaitingForSettleTime() {
    return PathsWaitingToSettle();
}

void RefuseWatchesAsAtTheLimit(bool refuse) {
    refusingWatches = refuse;
}
