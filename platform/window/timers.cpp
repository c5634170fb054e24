// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/timers.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <vector>

#include <QTimer>

#include "platform/window/timer_list.h"
#include "platform/window/window_record.h"

namespace {

using Clock = std::chrono::steady_clock;

// The shortest period a timer has; a shorter one asked for runs at this one.
constexpr DWORD ShortestPeriodMs = 55;

struct TimerList {
    std::vector<WindowTimer> timers;
    std::uint64_t nextWaitingOrder = 1;
    QTimer* wakeUp = nullptr;  // one wake-up for the nearest deadline; no polling
};

TimerList& Timers() {
    static TimerList list;
    return list;
}

// Arms the single wake-up for the nearest deadline. Its firing only needs to end the loop's
// wait; the loop then collects the due ticks itself.
void ArmWakeUp() {
    TimerList& list = Timers();
    if (list.wakeUp == nullptr) {
        list.wakeUp = new QTimer();
        list.wakeUp->setSingleShot(true);
        list.wakeUp->setTimerType(Qt::PreciseTimer);
        QObject::connect(list.wakeUp, &QTimer::timeout, [] {});
    }
    if (list.timers.empty()) {
        list.wakeUp->stop();
        return;
    }
    auto nearest = std::min_element(
        list.timers.begin(), list.timers.end(),
        [](const WindowTimer& a, const WindowTimer& b) { return a.deadline < b.deadline; });
    auto remaining =
        std::chrono::ceil<std::chrono::milliseconds>(nearest->deadline - Clock::now()).count();
    // A period beyond what one Qt timer holds is waited for in steps.
    list.wakeUp->start(static_cast<int>(std::clamp<long long>(remaining, 0, INT_MAX)));
}

}  // namespace

WindowTimer* FindTimer(HWND window, UINT id) {
    for (WindowTimer& timer : Timers().timers) {
        if (timer.window == window && timer.id == id) {
            return &timer;
        }
    }
    return nullptr;
}

void MarkTickWaiting(WindowTimer* timer) {
    if (!timer->tickWaiting) {
        timer->tickWaiting = true;
        timer->waitingOrder = Timers().nextWaitingOrder++;
    }
}

void CollectDueTimers() {
    Clock::time_point now = Clock::now();
    for (WindowTimer& timer : Timers().timers) {
        if (timer.deadline <= now) {
            // However many periods passed, one tick waits.
            MarkTickWaiting(&timer);
            timer.deadline = now + std::chrono::milliseconds(timer.periodMs);
        }
    }
    ArmWakeUp();
}

bool TakeWaitingTick(HWND* window, UINT* id) {
    WindowTimer* first = nullptr;
    for (WindowTimer& timer : Timers().timers) {
        if (timer.tickWaiting && (first == nullptr || timer.waitingOrder < first->waitingOrder)) {
            first = &timer;
        }
    }
    if (first == nullptr) {
        return false;
    }
    first->tickWaiting = false;
    *window = first->window;
    *id = first->id;
    return true;
}

void ForgetWindowTimers(HWND window) {
    std::erase_if(Timers().timers,
                  [window](const WindowTimer& timer) { return timer.window == window; });
    ArmWakeUp();
}

UINT SetTimer(HWND window, UINT id, DWORD milliseconds, void* callback) {
    // Only window timers, whose ticks arrive as WM_TIMER, are provided.
    if (!IsLiveWindow(window) || callback != nullptr) {
        return 0;
    }
    DWORD period = std::max(milliseconds, ShortestPeriodMs);
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(period);
    if (WindowTimer* running = FindTimer(window, id)) {
        running->periodMs = period;
        running->deadline = deadline;
    } else {
        Timers().timers.push_back(WindowTimer{window, id, period, deadline, false, 0});
    }
    ArmWakeUp();
    return id;
}

BOOL KillTimer(HWND window, UINT id) {
    auto& timers = Timers().timers;
    auto erased = std::erase_if(timers, [window, id](const WindowTimer& timer) {
        return timer.window == window && timer.id == id;
    });
    ArmWakeUp();
    return erased > 0 ? TRUE : FALSE;
}
