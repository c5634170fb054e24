// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/profile/profile.h"
#include "platform/window/user.h"

namespace {

// The self-pipe: the handler only writes a byte, and the loop's notifier does the rest.
int signalPipe[2] = {-1, -1};
HWND windowToClose = nullptr;

// Runs as the signal handler, where only async-signal-safe calls such as write are allowed. errno
// is put back because the interrupted code may be about to read it.
void NoteSignal(int /*signal*/) {
    const int savedError = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedError;
}

// The pipe is non-blocking, so read gives -1 once it is empty, which ends the loop. Signals that
// came close together thus cause one closing.
void DrainSignalPipe() {
    char bytes[64];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
}

void EndOnSignal() {
    DrainSignalPipe();
    if (windowToClose != nullptr && IsWindowEnabled(windowToClose)) {
        PostMessage(windowToClose, WM_CLOSE, 0, 0);
        return;
    }
    // _Exit runs no destructors or atexit handlers, so both flushes must come before it.
    FlushPendingProfileWrites();
    std::fflush(nullptr);
    std::_Exit(0);
}

bool OpenSignalPipe() {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("ondrel: pipe2 for SIGTERM and SIGINT");
        return false;
    }
    return true;
}

void CatchSignal(int signal) {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (sigaction(signal, &action, nullptr) != 0) {
        std::perror("ondrel: sigaction");
    }
}

}  // namespace

void CloseWindowOnTermination(HWND window) {
    windowToClose = window;
    // An open pipe means the setup below has already run, so only the window changes.
    if (signalPipe[0] >= 0 || !OpenSignalPipe()) {
        return;
    }
    auto* notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { EndOnSignal(); });
    // Caught last, once the pipe the handler writes to is open and watched.
    CatchSignal(SIGTERM);
    CatchSignal(SIGINT);
}
