// Notices of files injected and settled by hand, through the file notice hook.
#include "platform/testing/file_notice_seam.h"

#include "platform/files/directory_monitors.h"
#include "platform/files/file_notice_hook.h"
#include "platform/files/file_notices.h"
#include "platform/testing/seam_parts.h"

namespace {

bool refusingWatches = false;

// The path is ignored: while the flag is set, every directory is refused alike.
bool RefusesWatch(const char*) {
    return refusingWatches;
}

const FileNoticeHook kFileNoticeHook{RefusesWatch};

}  // namespace

void ResetFileNoticeSeam() {
    // RefuseWatchesAsAtTheLimit sets only the flag, so it has an effect only once this has
    // installed the hook that reads it.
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
