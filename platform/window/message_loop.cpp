// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/message_loop.h"

#include <algorithm>
#include <chrono>
#include <deque>

#include <QCoreApplication>
#include <QEventLoop>

#include "platform/profile/profile.h"
#include "platform/profile/profile_turn.h"
#include "platform/window/save_failure_notice.h"
#include "platform/window/timer_list.h"
#include "platform/window/window_record.h"

namespace {

struct QueuedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct MessageQueues {
    std::deque<QueuedMessage> sent;
    std::deque<QueuedMessage> posted;  // posted and input messages, in arrival order
    bool quitPosted = false;
    int quitCode = 0;
    int modalDepth = 0;  // modal loops running inside the program's loop
};

MessageQueues& Queues() {
    static MessageQueues queues;
    return queues;
}

DWORD MillisecondsSinceStart() {
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void FillMessage(MSG* message, HWND window, UINT code, WPARAM wParam, LPARAM lParam) {
    message->hwnd = window;
    message->message = code;
    message->wParam = wParam;
    message->lParam = lParam;
    message->time = MillisecondsSinceStart();
    message->pt = POINT{0, 0};
}

// One look at what waits, in the loop's order: sent work (delivered here), posted and input
// messages, the quit request, paints, then ticks.
NextResult TakeWaitingMessage(MSG* message) {
    MessageQueues& queues = Queues();
    DeliverSentMessages();
    if (!queues.posted.empty()) {
        QueuedMessage next = queues.posted.front();
        queues.posted.pop_front();
        FillMessage(message, next.window, next.message, next.wParam, next.lParam);
        return NextResult::Message;
    }
    if (queues.quitPosted) {
        queues.quitPosted = false;
        FillMessage(message, nullptr, WM_QUIT, static_cast<WPARAM>(queues.quitCode), 0);
        return NextResult::Quit;
    }
    if (HWND window = WindowNeedingPaint()) {
        FillMessage(message, window, WM_PAINT, 0, 0);
        return NextResult::Message;
    }
    CollectDueTimers();
    HWND timerWindow = nullptr;
    UINT timerId = 0;
    if (TakeWaitingTick(&timerWindow, &timerId)) {
        FillMessage(message, timerWindow, WM_TIMER, timerId, 0);
        return NextResult::Message;
    }
    return NextResult::Idle;
}

// The idle action is a turn of the loop like a message.
bool RunIdleAction(const IdleAction& whenIdle) {
    MessageTurnScope turn;
    return whenIdle();
}

bool Stopped(const bool* stop) {
    return stop != nullptr && *stop;
}

}  // namespace

// Qt deletes an object given to deleteLater outside its event handlers only when asked to;
// the program's own loop, with nothing of the program's code above it, is the safe place.
void DeleteLaterObjectsAtTopLevel() {
    if (Queues().modalDepth == 0) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

NextResult NextMessage(MSG* message, const bool* stop, const IdleAction* whenIdle, bool wait) {
    for (;;) {
        if (Stopped(stop)) {
            return NextResult::Stopped;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (Stopped(stop)) {
            return NextResult::Stopped;
        }
        NextResult result = TakeWaitingMessage(message);
        if (result == NextResult::Message && message->message == WM_TIMER) {
            // A tick comes only when nothing else waits, where the loop would otherwise wait:
            // changes are written out here too, so that they reach the disk when ticks come
            // back to back (a pass over a slow mount that outlasts its interval).
            FlushPendingProfileWrites();
            PostWaitingProfileSaveFailure(Queues().modalDepth > 0);
        }
        if (result != NextResult::Idle) {
            return result;
        }
        if (Stopped(stop)) {
            return NextResult::Stopped;
        }
        // Every change is on disk before the program waits for the user.
        FlushPendingProfileWrites();
        if (PostWaitingProfileSaveFailure(Queues().modalDepth > 0)) {
            continue;
        }
        if (whenIdle != nullptr && *whenIdle && RunIdleAction(*whenIdle)) {
            continue;
        }
        if (!wait) {
            return NextResult::Idle;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void QueueSentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Queues().sent.push_back(QueuedMessage{window, message, wParam, lParam});
}

void DeliverSentMessages() {
    auto& sent = Queues().sent;
    while (!sent.empty()) {
        QueuedMessage next = sent.front();
        sent.pop_front();
        MessageTurnScope turn;
        CallWindowProcedure(next.window, next.message, next.wParam, next.lParam);
    }
}

void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Queues().posted.push_back(QueuedMessage{window, message, wParam, lParam});
}

void PostInputMessageFirst(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Queues().posted.push_front(QueuedMessage{window, message, wParam, lParam});
}

void PackCommandNotification(HWND control, WORD code, WPARAM* wParam, LPARAM* lParam) {
    *wParam = static_cast<WPARAM>(static_cast<WORD>(control->controlId));
    *lParam = MAKELPARAM(control->handleNumber, code);
}

void SendCommandNotification(HWND control, WORD code) {
    if (!IsLiveWindow(control)) {
        return;
    }
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    PackCommandNotification(control, code, &wParam, &lParam);
    QueueSentMessage(control->parent, WM_COMMAND, wParam, lParam);
}

LRESULT SendCommandNotificationNow(HWND control, WORD code) {
    if (!IsLiveWindow(control)) {
        return 0;
    }
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    PackCommandNotification(control, code, &wParam, &lParam);
    return CallWindowProcedure(control->parent, WM_COMMAND, wParam, lParam);
}

void RunModalLoop(HWND owner, const bool& done, const IdleAction& whenIdle) {
    bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
    if (ownerWasEnabled) {
        EnableWindow(owner, FALSE);
    }
    ++Queues().modalDepth;
    MSG message;
    for (;;) {
        NextResult result = NextMessage(&message, &done, &whenIdle, true);
        if (result == NextResult::Stopped) {
            break;
        }
        if (result == NextResult::Quit) {
            // The outer loop must see the quit too.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    --Queues().modalDepth;
    if (ownerWasEnabled && IsLiveWindow(owner)) {
        EnableWindow(owner, TRUE);
    }
}

void ForgetWindowMessages(HWND window) {
    auto forWindow = [window](const QueuedMessage& queued) { return queued.window == window; };
    MessageQueues& queues = Queues();
    std::erase_if(queues.sent, forWindow);
    std::erase_if(queues.posted, forWindow);
    window->needsPaint = false;
}

// ---- The loop's public calls ----

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcedure(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && !IsLiveWindow(window)) {
        return FALSE;
    }
    PostInputMessage(window, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Queues().quitPosted = true;
    Queues().quitCode = exitCode;
}

BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
    DeleteLaterObjectsAtTopLevel();
    NextResult result = NextMessage(message, nullptr, nullptr, true);
    return result == NextResult::Quit ? FALSE : TRUE;
}

LRESULT DispatchMessage(const MSG* message) {
    if (message->hwnd == nullptr) {
        return 0;
    }
    LRESULT result = 0;
    {
        MessageTurnScope turn;
        result =
            CallWindowProcedure(message->hwnd, message->message, message->wParam, message->lParam);
    }
    // A procedure that does not validate its window must not get WM_PAINT for ever.
    if (message->message == WM_PAINT && IsLiveWindow(message->hwnd)) {
        message->hwnd->needsPaint = false;
    }
    return result;
}
