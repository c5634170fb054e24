#include "services/instance/instance_server.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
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
#include "services/instance/instance_protocol.h"
#include "services/instance/peer_check.h"

namespace {

QLocalServer* server = nullptr;
int lockFile = -1;
UINT pauseMessage = 0;

struct PendingDrops {
    RequestWindow window = nullptr;
    std::deque<std::vector<std::string>> drops;
    QTimer* timer = nullptr;
};

PendingDrops& Pending() {
    static PendingDrops pending;
    return pending;
}

void SayProblem(const std::string& operation, const std::string& path, const std::string& why) {
    std::fprintf(stderr, "ondrel: %s %s: %s; later starts cannot reach this copy\n",
                 operation.c_str(), path.c_str(), why.c_str());
}

bool TakesDropsNow(HWND window) {
    return IsLiveWindow(window) && window->widget != nullptr && window->widget->acceptDrops() &&
           IsWindowEnabled(window) != FALSE;
}

void DeliverPendingDrops() {
    PendingDrops& pending = Pending();
    const HWND window = pending.window != nullptr ? pending.window() : nullptr;
    while (!pending.drops.empty() && TakesDropsNow(window)) {
        PostMessage(window, WM_DROPFILES, MakeDropHandle(std::move(pending.drops.front())), 0);
        pending.drops.pop_front();
    }
    if (pending.drops.empty() && pending.timer != nullptr) {
        pending.timer->stop();
    }
}

const char* Answer(const DecodedRequest& request, RequestWindow window) {
    if (request.action == kShowWord && request.files.empty()) {
        const HWND shown = window();
        if (PlatformIsHeadless() || shown == nullptr) {
            return kAnswerNoWindow;
        }
        ShowInFront(shown);
        return kAnswerDone;
    }
    if (request.action == kAddWord && !request.files.empty()) {
        DropFilesWhenReady(window, request.files);
        return kAnswerDone;
    }
    const bool pause = request.action == kPauseWord;
    if ((pause || request.action == kResumeWord) && request.files.empty() && pauseMessage != 0) {
        const HWND target = window();
        if (target == nullptr) {
            return kAnswerNoWindow;
        }
        SendMessage(target, pauseMessage, pause ? 1 : 0, 0);
        return kAnswerDone;
    }
    return kAnswerNotUnderstood;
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
    QTimer::singleShot(kAnswerDeadlineMilliseconds, connection,
                       [connection] { connection->abort(); });
    QObject::connect(
        connection, &QLocalSocket::readyRead, connection, [connection, received, window] {
            received->append(connection->readAll().toStdString());
            const DecodedRequest request = DecodeRequest(*received);
            if (!request.complete && received->size() < kLongestRequest) {
                return;
            }
            // One request, one answer: whatever follows is not read.
            QObject::disconnect(connection, &QLocalSocket::readyRead, nullptr, nullptr);
            connection->write(request.complete ? Answer(request, window) : kAnswerNotUnderstood);
            connection->disconnectFromServer();
        });
}

// The lock says which copy holds the address: it goes with its process however that ends,
// so a socket file without a held lock is one a killed copy left.
ListenResult TakeLock(const std::string& path) {
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        SayProblem("open", path, std::strerror(errno));
        return ListenResult::Failed;
    }
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(file);
        if (error == EWOULDBLOCK) {
            return ListenResult::OtherCopyHolds;
        }
        SayProblem("lock", path, std::strerror(error));
        return ListenResult::Failed;
    }
    lockFile = file;
    return ListenResult::Listening;
}

}  // namespace

ListenResult AnswerLaterStarts(const InstanceAddress& address, RequestWindow window) {
    if (address.socketPath.empty()) {
        std::fprintf(stderr, "ondrel: %s\n", address.problem.c_str());
        return ListenResult::Failed;
    }
    const ListenResult locked = TakeLock(address.lockPath);
    if (locked != ListenResult::Listening) {
        return locked;
    }
    const QString path = QString::fromLocal8Bit(address.socketPath.c_str());
    QLocalServer::removeServer(path);
    server = new QLocalServer(QCoreApplication::instance());
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        SayProblem("listen on", address.socketPath, server->errorString().toStdString());
        delete server;
        server = nullptr;
        return ListenResult::Failed;
    }
    // Made in a private place with the user's rights alone; read and write is all a socket
    // needs.
    chmod(address.socketPath.c_str(), 0600);
    QObject::connect(server, &QLocalServer::newConnection, server, [window] {
        while (QLocalSocket* connection = server->nextPendingConnection()) {
            Serve(connection, window);
        }
    });
    return ListenResult::Listening;
}

void AnswerPauseRequestsWith(UINT message) {
    pauseMessage = message;
}

void StopAnsweringLaterStarts() {
    Pending().drops.clear();
    delete server;
    server = nullptr;
    if (lockFile >= 0) {
        close(lockFile);
        lockFile = -1;
    }
}

void DropFilesWhenReady(RequestWindow window, std::vector<std::string> files) {
    PendingDrops& pending = Pending();
    pending.window = window;
    pending.drops.push_back(std::move(files));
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
