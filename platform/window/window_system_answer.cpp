// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window_system_answer.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>

namespace {

int answeringDepth = 0;

}  // namespace

void AnswerWindowSystem() {
    // Timers and socket notices are held as well as input: their handlers (a list box settling
    // its selection, the instance server, the termination signal) may reach the program's code.
    ++answeringDepth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
    --answeringDepth;
}

bool AnsweringWindowSystemNow() {
    return answeringDepth > 0;
}

void AnswerWindowSystemWhenDue() {
    using Clock = std::chrono::steady_clock;
    constexpr Clock::duration kEvery = std::chrono::milliseconds(10);
    static Clock::time_point lastAnswer;
    const Clock::time_point now = Clock::now();
    if (now - lastAnswer >= kEvery) {
        AnswerWindowSystem();
        lastAnswer = Clock::now();
    }
}
