// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/instance/instance_client.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "services/instance/instance_protocol.h"
#include "services/instance/peer_check.h"

namespace {

using Clock = std::chrono::steady_clock;

class Connection {
  public:
    Connection() : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Connection() {
        if (socket_ >= 0) {
            close(socket_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    int socket() const { return socket_; }

  private:
    int socket_;
};

HandOff Failure(const std::string& operation, const std::string& path, const std::string& why) {
    return {HandOffResult::Failed, operation + " " + path + ": " + why, ""};
}

std::string Seconds(int milliseconds) {
    return std::to_string(milliseconds / 1000) + " seconds";
}

// Milliseconds left before the deadline, at least 0.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool WaitFor(int socket, short events, Clock::time_point deadline) {
    pollfd waiting{socket, events, 0};
    for (;;) {
        const int ready = poll(&waiting, 1, MillisecondsLeft(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

// Connects; EINPROGRESS or EAGAIN (a full backlog) wait for the deadline.
int Connect(int socket, const std::string& path, Clock::time_point deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    for (;;) {
        if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            return 0;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN && MillisecondsLeft(deadline) > 0) {
            poll(nullptr, 0, 10);
            continue;
        }
        return errno;
    }
}

bool SendAll(int socket, const std::string& bytes, Clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written =
            send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EAGAIN) {
            if (!WaitFor(socket, POLLOUT, deadline)) {
                return false;
            }
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

// The answer's line and what follows it up to the end of the connection, or empty when the
// line did not come before the deadline; a report cut by the deadline is kept as far as it came.
std::string ReadAnswer(int socket, Clock::time_point deadline) {
    std::string answer;
    char buffer[4096];
    for (;;) {
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got > 0) {
            answer.append(buffer, static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EAGAIN) {
            if (!WaitFor(socket, POLLIN, deadline)) {
                break;
            }
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    return answer.find('\n') == std::string::npos ? "" : answer;
}

// A copy that took a part of an "add" adds its files in its loop before it reads the next part.
constexpr int kBusyCopyDeadlineMilliseconds = 30000;

// One request over one connection, answered within the milliseconds given.
HandOff HandOverRequest(const InstanceAddress& address, const std::string& request,
                        int milliseconds) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    const std::string& path = address.socketPath;
    Connection connection;
    if (connection.socket() < 0) {
        return Failure("socket for", path, std::strerror(errno));
    }
    const int error = Connect(connection.socket(), path, deadline);
    // No socket file, or one that a copy left when it was killed: nobody listens.
    if (error == ENOENT || error == ECONNREFUSED) {
        return {HandOffResult::NoCopy, "", ""};
    }
    if (error != 0) {
        return Failure("connect to", path, std::strerror(error));
    }
    if (!PeerIsThisUser(connection.socket())) {
        return Failure("connect to", path, "the socket belongs to another user; refused");
    }
    if (!SendAll(connection.socket(), request, deadline)) {
        return Failure("send to", path,
                       "the running copy took no request within " + Seconds(milliseconds));
    }
    const std::string whole = ReadAnswer(connection.socket(), deadline);
    const std::string answer = whole.substr(0, whole.find('\n') + 1);
    if (answer == kAnswerDone) {
        return {HandOffResult::Done, "", whole.substr(answer.size())};
    }
    if (answer == kAnswerNoWindow) {
        return {HandOffResult::NoWindow, "", ""};
    }
    if (answer == kAnswerHandingOver) {
        return {HandOffResult::HandingOver, "", whole.substr(answer.size())};
    }
    if (answer.empty()) {
        return Failure("answer from", path,
                       "the running copy did not answer within " + Seconds(milliseconds));
    }
    return Failure("answer from", path, "the running copy did not understand the request");
}

// The files of an "add" in parts whose requests each stay under the running copy's limit,
// every file whole in one part.
std::vector<std::vector<std::string>> PartsOf(const std::vector<std::string>& files) {
    std::vector<std::vector<std::string>> parts(1);
    std::size_t size = EncodeRequest(kAddWord, {}).size();
    for (const std::string& file : files) {
        if (!parts.back().empty() && size + file.size() + 1 >= kLongestRequest) {
            parts.emplace_back();
            size = EncodeRequest(kAddWord, {}).size();
        }
        parts.back().push_back(file);
        size += file.size() + 1;
    }
    return parts;
}

}  // namespace

HandOff HandToRunningCopy(const InstanceAddress& address, const std::string& action,
                          const std::vector<std::string>& files, int milliseconds) {
    if (address.socketPath.empty()) {
        return {HandOffResult::Failed, address.problem, ""};
    }
    if (action != kAddWord) {
        return HandOverRequest(address, EncodeRequest(action, files), milliseconds);
    }
    // Each part is a drop, and a drop's group goes before the list: the last part goes first,
    // so that the files stand in the list as one drop would have left them.
    const std::vector<std::vector<std::string>> parts = PartsOf(files);
    std::size_t handedOver = 0;
    std::string report;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        HandOff handOff = HandOverRequest(
            address, EncodeRequest(kAddWord, *part),
            handedOver == 0 ? kAnswerDeadlineMilliseconds : kBusyCopyDeadlineMilliseconds);
        if (handOff.result != HandOffResult::Done && handedOver > 0) {
            // The copy took files before: it runs, and the rest is not to be watched twice.
            handOff.result = HandOffResult::Failed;
            handOff.problem += " (" + std::to_string(handedOver) + " of the " +
                               std::to_string(files.size()) + " files were added)";
        }
        if (handOff.result != HandOffResult::Done) {
            return handOff;
        }
        handedOver += part->size();
        report += handOff.report;
    }
    return {HandOffResult::Done, "", report};
}
