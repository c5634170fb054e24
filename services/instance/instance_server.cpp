// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/instance/instance_server.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>

#include "platform/shell/drop_handles.h"
#include "platform/window/application.h"
#include "platform/window/user.h"
#include "platform/window/window_record.h"
#include "platform/window/window_system_answer.h"
#include "services/instance/instance_lock.h"
#include "services/instance/instance_protocol.h"
#include "services/instance/listening_socket.h"
#include "services/instance/peer_check.h"

namespace {

// How soon a connection that could not be taken is tried again.
constexpr int kRetryMilliseconds = 100;

int listening = -1;
std::string socketPath;
QObject* connections = nullptr;  // owns the notifier and the connections being served
QSocketNotifier* notifier = nullptr;
int lockFile = -1;      // held while this copy listens
int reservedLock = -1;  // taken ahead by TakeAddressLock, for AnswerLaterStarts
bool shortageSaid = false;
UINT pauseMessage = 0;
UINT outsideMessage = 0;

struct PendingDrop {
    std::vector<std::string> files;
    DropFilter filter = nullptr;
};

struct PendingDrops {
    RequestWindow window = nullptr;
    std::deque<PendingDrop> drops;
    QTimer* timer = nullptr;
};

PendingDrops& Pending() {
    static PendingDrops pending;
    return pending;
}

bool TakesDropsNow(HWND window) {
    return IsLiveWindow(window) && window->widget != nullptr && window->widget->acceptDrops() &&
           IsWindowEnabled(window) != FALSE;
}

void DeliverPendingDrops() {
    PendingDrops& pending = Pending();
    const HWND window = pending.window != nullptr ? pending.window() : nullptr;
    while (!pending.drops.empty() && TakesDropsNow(window)) {
        PendingDrop drop = std::move(pending.drops.front());
        pending.drops.pop_front();
        if (drop.filter != nullptr) {
            drop.files = drop.filter(std::move(drop.files));
        }
        if (!drop.files.empty()) {
            PostMessage(window, WM_DROPFILES, MakeDropHandle(std::move(drop.files)), 0);
        }
    }
    if (pending.drops.empty() && pending.timer != nullptr) {
        pending.timer->stop();
    }
}

// The window answers the request itself; the copy then does what it left in the answer.
std::string AnswerInWindow(HWND target, const DecodedRequest& request) {
    OutsideRequest outside{request.action, request.files, ""};
    SendMessage(target, outsideMessage, 0, reinterpret_cast<LPARAM>(&outside));
    return outside.answer.empty() ? std::string(kAnswerNotUnderstood) : outside.answer;
}

bool TakesFiles(const std::string& action) {
    return action == kAddWord || action == kWindowWord || action == kRemoveWord;
}

bool AnsweredInWindow(const std::string& action) {
    return action == kWindowWord || action == kAddWord || action == kListWord ||
           action == kRemoveWord || action == kQuitWord;
}

std::string Answer(const DecodedRequest& request, RequestWindow window) {
    if (!TakesFiles(request.action) && !request.files.empty()) {
        return kAnswerNotUnderstood;
    }
    if ((request.action == kRemoveWord || request.action == kAddWord) && request.files.empty()) {
        return kAnswerNotUnderstood;
    }
    const HWND target = window();
    if (outsideMessage != 0 && target != nullptr && AnsweredInWindow(request.action)) {
        return AnswerInWindow(target, request);
    }
    if (request.action == kShowWord || request.action == kWindowWord) {
        if (PlatformIsHeadless() || target == nullptr) {
            return kAnswerNoWindow;
        }
        ShowInFront(target);
        if (!request.files.empty()) {
            DropFilesWhenReady(window, request.files);
        }
        return kAnswerDone;
    }
    if (request.action == kAddWord && !request.files.empty()) {
        DropFilesWhenReady(window, request.files);
        return kAnswerDone;
    }
    const bool pause = request.action == kPauseWord;
    if ((pause || request.action == kResumeWord) && pauseMessage != 0) {
        if (target == nullptr) {
            return kAnswerNoWindow;
        }
        SendMessage(target, pauseMessage, pause ? 1 : 0, 0);
        return kAnswerDone;
    }
    if (request.action == kListWord || request.action == kRemoveWord ||
        request.action == kQuitWord) {
        return target == nullptr ? kAnswerNoWindow : kAnswerNotUnderstood;
    }
    return kAnswerNotUnderstood;
}

// A request read whole while the program waits inside one of its steps (a look-up on a slow
// mount that keeps the window answering) is answered once the step is over, from the loop: it
// may change the list that the step is walking. Timers wait while the step waits.
void AnswerWhenFree(QLocalSocket* connection, const DecodedRequest& request, RequestWindow window) {
    if (AnsweringWindowSystemNow()) {
        QTimer::singleShot(kRetryMilliseconds, connection, [connection, request, window] {
            AnswerWhenFree(connection, request, window);
        });
        return;
    }
    const std::string answer =
        request.complete ? Answer(request, window) : std::string(kAnswerNotUnderstood);
    connection->write(answer.data(), static_cast<qint64>(answer.size()));
    connection->disconnectFromServer();
}

// One later start: its request is read as it comes, answered once complete; a peer that says
// nothing whole in time is dropped.
void Serve(QLocalSocket* connection, RequestWindow window) {
    QObject::connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    if (!PeerIsThisUser(static_cast<int>(connection->socketDescriptor()))) {
        connection->abort();
        return;
    }
    auto received = std::make_shared<std::string>();
    auto whole = std::make_shared<bool>(false);
    QTimer::singleShot(kAnswerDeadlineMilliseconds, connection, [connection, whole] {
        if (!*whole) {
            connection->abort();
        }
    });
    QObject::connect(
        connection, &QLocalSocket::readyRead, connection, [connection, received, whole, window] {
            received->append(connection->readAll().toStdString());
            const DecodedRequest request = DecodeRequest(*received);
            if (!request.complete && received->size() < kLongestRequest) {
                return;
            }
            // One request, one answer: whatever follows is not read.
            QObject::disconnect(connection, &QLocalSocket::readyRead, nullptr, nullptr);
            *whole = true;
            AnswerWhenFree(connection, request, window);
        });
}

// The lock says which copy holds the address: it goes with its process however that ends,
// so a socket file without a held lock is one a killed copy left.
ListenResult TakeLock(const std::string& path, int& taken) {
    const InstanceLock lock = LockInstance(path);
    if (lock.outcome == LockOutcome::HeldByAnotherCopy) {
        return ListenResult::OtherCopyHolds;
    }
    if (lock.outcome == LockOutcome::Failed) {
        std::fprintf(stderr, "ondrel: %s; later starts cannot reach this copy\n",
                     lock.problem.c_str());
        return ListenResult::Failed;
    }
    taken = lock.file;
    return ListenResult::Listening;
}

void ReleaseLock(int& file) {
    if (file >= 0) {
        close(file);
        file = -1;
    }
}

// Out of descriptors, a connection is refused and the copy goes on listening; the first
// refusal after a connection was taken is said.
void SayRefusedOnce(int error) {
    if (!shortageSaid) {
        shortageSaid = true;
        std::fprintf(stderr,
                     "ondrel: a later start was refused: %s; later starts are answered again "
                     "once descriptors are free\n",
                     std::strerror(error));
    }
}

void AcceptWaitingConnections(RequestWindow window) {
    for (;;) {
        const AcceptedConnection accepted = AcceptConnection(listening);
        switch (accepted.outcome) {
            case AcceptOutcome::Accepted: {
                shortageSaid = false;
                auto* connection = new QLocalSocket(connections);
                if (!connection->setSocketDescriptor(accepted.socket)) {
                    close(accepted.socket);
                    delete connection;
                    continue;
                }
                Serve(connection, window);
                continue;
            }
            case AcceptOutcome::NoneWaiting:
                return;
            case AcceptOutcome::Refused:
                SayRefusedOnce(accepted.error);
                continue;
            case AcceptOutcome::CannotTake:
                // The connection stays queued; the loop looks again soon instead of at once.
                SayRefusedOnce(accepted.error);
                notifier->setEnabled(false);
                QTimer::singleShot(kRetryMilliseconds, notifier,
                                   [] { notifier->setEnabled(true); });
                return;
        }
    }
}

}  // namespace

ListenResult TakeAddressLock(const InstanceAddress& address) {
    if (address.socketPath.empty()) {
        return ListenResult::Failed;
    }
    if (reservedLock >= 0) {
        return ListenResult::Listening;
    }
    return TakeLock(address.lockPath, reservedLock);
}

ListenResult AnswerLaterStarts(const InstanceAddress& address, RequestWindow window) {
    if (address.socketPath.empty()) {
        std::fprintf(stderr, "ondrel: %s\n", address.problem.c_str());
        return ListenResult::Failed;
    }
    if (reservedLock >= 0) {
        lockFile = reservedLock;
        reservedLock = -1;
    } else {
        const ListenResult locked = TakeLock(address.lockPath, lockFile);
        if (locked != ListenResult::Listening) {
            return locked;
        }
    }
    const ListeningSocket socket = ListenAt(address.socketPath);
    if (socket.socket < 0) {
        std::fprintf(stderr, "ondrel: %s; later starts cannot reach this copy\n",
                     socket.problem.c_str());
        // A start that waits for the holder of the lock takes it instead.
        ReleaseLock(lockFile);
        return ListenResult::Failed;
    }
    listening = socket.socket;
    socketPath = address.socketPath;
    connections = new QObject(QCoreApplication::instance());
    notifier = new QSocketNotifier(listening, QSocketNotifier::Read, connections);
    // Used once now: a checking build may need a descriptor for its first call on an object
    // of this kind, and the retry path calls it when there are none.
    notifier->setEnabled(true);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [window] { AcceptWaitingConnections(window); });
    return ListenResult::Listening;
}

void AnswerPauseRequestsWith(UINT message) {
    pauseMessage = message;
}

void AnswerOutsideRequestsWith(UINT message) {
    outsideMessage = message;
}

void StopAnsweringLaterStarts() {
    Pending().drops.clear();
    delete connections;
    connections = nullptr;
    notifier = nullptr;
    if (listening >= 0) {
        unlink(socketPath.c_str());
        close(listening);
        listening = -1;
    }
    ForgetSpareDescriptor();
    ReleaseLock(lockFile);
    ReleaseLock(reservedLock);
    shortageSaid = false;
}

void DropFilesWhenReady(RequestWindow window, std::vector<std::string> files) {
    DropFilesWhenReady(window, std::move(files), nullptr);
}

void DropFilesWhenReady(RequestWindow window, std::vector<std::string> files, DropFilter filter) {
    PendingDrops& pending = Pending();
    pending.window = window;
    pending.drops.push_back({std::move(files), filter});
    if (pending.timer == nullptr) {
        pending.timer = new QTimer(QCoreApplication::instance());
        pending.timer->setInterval(50);
        QObject::connect(pending.timer, &QTimer::timeout, pending.timer,
                         [] { DeliverPendingDrops(); });
        QObject::connect(pending.timer, &QObject::destroyed, [] { Pending().timer = nullptr; });
    }
    // The first look comes from the loop at once; later ones while the window cannot take it.
    pending.timer->start();
    QTimer::singleShot(0, pending.timer, [] { DeliverPendingDrops(); });
}

void ShowInFront(HWND window) {
    if (!IsLiveWindow(window) || window->widget == nullptr) {
        return;
    }
    // A window that was on screen is brought to the top, which on Wayland maps it anew and so
    // ends a minimize there too; one that was hidden has just been mapped.
    if (ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW) != FALSE) {
        BringWindowToTop(window);
    } else {
        window->widget->raise();
        window->widget->activateWindow();
    }
}
