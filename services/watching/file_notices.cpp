// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/watching/file_notices.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "services/watching/file_notice_hook.h"

namespace {

constexpr gint64 kSettleMicroseconds = gint64{kSettleMilliseconds} * 1000;
constexpr gint64 kFinishedSettleMicroseconds = gint64{kFinishedSettleMilliseconds} * 1000;

gint64 Now() {
    return InstalledFileNoticeHook != nullptr ? InstalledFileNoticeHook->now()
                                              : g_get_monotonic_time();
}

// When a waiting path settles; notices within one microsecond keep the order they came in.
struct SettleTime {
    gint64 when;          // monotonic µs
    std::uint64_t order;  // of the path's last notice among all notices
    bool operator<(const SettleTime& other) const {
        return when != other.when ? when < other.when : order < other.order;
    }
};

struct FileNotices {
    std::unordered_map<std::string, SettleTime> waiting;
    std::uint64_t notices = 0;  // given so far
    std::vector<std::string> settled;
    std::unordered_set<std::string> settledOnce;  // the paths in settled
    guint timer = 0;                              // the GLib source armed for the nearest one
    SettledPathsNotice notice = nullptr;
    bool lost = false;  // notices were lost since NoticesWereLost last said so
};

FileNotices& Notices() {
    static FileNotices notices;
    return notices;
}

void ArmSettleTimer();

void Settle(const std::string& path) {
    FileNotices& notices = Notices();
    if (notices.settledOnce.insert(path).second) {
        notices.settled.push_back(path);
    }
}

// Hands on every path whose settle time has ended, in the order of their settle times; tells
// the one who listens when the settled paths were none before.
void SettleDuePaths(gint64 now) {
    FileNotices& notices = Notices();
    const bool noneWaitedToBeTaken = notices.settled.empty() && !notices.lost;
    std::vector<std::pair<SettleTime, std::string>> due;
    for (auto path = notices.waiting.begin(); path != notices.waiting.end();) {
        if (path->second.when <= now) {
            due.emplace_back(path->second, path->first);
            path = notices.waiting.erase(path);
        } else {
            ++path;
        }
    }
    std::sort(due.begin(), due.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [settles, path] : due) {
        Settle(path);
    }
    if (noneWaitedToBeTaken && !notices.settled.empty() && notices.notice != nullptr) {
        notices.notice();
    }
}

gboolean SettleTimerFired(gpointer) {
    Notices().timer = 0;
    SettleDuePaths(g_get_monotonic_time());
    ArmSettleTimer();
    return G_SOURCE_REMOVE;
}

// One timer for the nearest settle time. A test ends them by hand instead.
void ArmSettleTimer() {
    FileNotices& notices = Notices();
    if (notices.timer != 0 || notices.waiting.empty() || InstalledFileNoticeHook != nullptr) {
        return;
    }
    const auto nearest =
        std::min_element(notices.waiting.begin(), notices.waiting.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const gint64 remaining = std::max<gint64>(nearest->second.when - Now(), 0);
    // Rounded up, so that the timer never fires just before the settle time ends.
    const auto milliseconds = static_cast<guint>((remaining + 999) / 1000);
    notices.timer = g_timeout_add(milliseconds, SettleTimerFired, nullptr);
}

void DisarmSettleTimer() {
    FileNotices& notices = Notices();
    if (notices.timer != 0) {
        g_source_remove(notices.timer);
        notices.timer = 0;
    }
}

}  // namespace

void TellWhenPathsSettle(SettledPathsNotice notice) {
    Notices().notice = notice;
    if (notice != nullptr && (!Notices().settled.empty() || Notices().lost)) {
        notice();
    }
}

std::vector<std::string> TakeSettledPaths() {
    FileNotices& notices = Notices();
    std::vector<std::string> taken;
    taken.swap(notices.settled);
    notices.settledOnce.clear();
    return taken;
}

void RecordFileNotice(const std::string& path, NoticeKind kind) {
    FileNotices& notices = Notices();
    const gint64 settles =
        Now() + (kind == NoticeKind::kFinished ? kFinishedSettleMicroseconds : kSettleMicroseconds);
    notices.waiting[path] = {settles, ++notices.notices};
    // The timer armed fires no later than a settle time that a later notice gave; one that
    // ends sooner (a writer done) needs the timer armed again.
    if (notices.timer != 0 && kind == NoticeKind::kFinished) {
        DisarmSettleTimer();
    }
    ArmSettleTimer();
}

void RecordLostNotices() {
    FileNotices& notices = Notices();
    const bool noneWaitedToBeTaken = notices.settled.empty() && !notices.lost;
    notices.lost = true;
    if (noneWaitedToBeTaken && notices.notice != nullptr) {
        notices.notice();
    }
}

bool NoticesWereLost() {
    return std::exchange(Notices().lost, false);
}

void ForgetFileNotices() {
    DisarmSettleTimer();
    FileNotices& notices = Notices();
    notices.waiting.clear();
    notices.settled.clear();
    notices.settledOnce.clear();
    notices.lost = false;
}

void EndSettleTimesNow() {
    DisarmSettleTimer();
    SettleDuePaths(G_MAXINT64);
}

void SettleDuePathsNow() {
    SettleDuePaths(Now());
}

std::vector<std::string> PathsWaitingToSettle() {
    std::vector<std::string> paths;
    for (const auto& [path, settles] : Notices().waiting) {
        paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}
