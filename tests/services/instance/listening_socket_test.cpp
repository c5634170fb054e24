// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's listening socket: it replaces a socket file a killed copy left, and a
// connection that finds no descriptor free is refused while the socket goes on listening.
#include "services/instance/listening_socket.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "tests/support/test_files.h"

namespace {

// Connects as a later start would, so that the tests can drive ListenAt and AcceptConnection from
// the client's side in one process. A connection waits in the listener's backlog until it is
// accepted, which lets a test connect first and accept afterwards without threads. The result is a
// descriptor the caller closes, or -1 on failure. The fixture closes the listening socket and
// drops the spare descriptor after each test.
int ConnectTo(const std::string& path) {
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(connection);
        return -1;
    }
    return connection;
}

// True when the other end closed the connection without a word.
bool ClosedUnanswered(int connection) {
    char byte = 0;
    return recv(connection, &byte, 1, 0) == 0;
}

class ListeningSocketTest : public testing::Test {
  protected:
    // Runs also after a failed ASSERT has left the test early, and before runtime_ is destroyed,
    // so the socket is closed while its directory still exists.
    void TearDown() override {
        if (listening_ >= 0) {
            close(listening_);
        }
        ForgetSpareDescriptor();
    }
    TemporaryDirectory runtime_{"ondrel-listen"};
    int listening_ = -1;
};

TEST_F(ListeningSocketTest, ItReplacesALeftSocketFileAndHasModeSixHundred) {
    const std::string path = runtime_.Path() + "/ondrel.socket";
    // A plain file takes the place of the left socket; binding to a path that exists fails, so
    // ListenAt has to remove it first.
    std::ofstream(path) << "left";
    const ListeningSocket made = ListenAt(path);
    // Stored before the check so that TearDown closes it even when a later ASSERT ends the test.
    listening_ = made.socket;
    ASSERT_GE(listening_, 0) << made.problem;
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    const int connection = ConnectTo(path);
    ASSERT_GE(connection, 0);
    const AcceptedConnection accepted = AcceptConnection(listening_);
    EXPECT_EQ(accepted.outcome, AcceptOutcome::Accepted);
    close(accepted.socket);
    close(connection);
    // With nothing in the backlog the call must return at once; a blocking accept would hang the
    // test here.
    EXPECT_EQ(AcceptConnection(listening_).outcome, AcceptOutcome::NoneWaiting);
}

TEST_F(ListeningSocketTest, OutOfDescriptorsTheConnectionIsRefusedAndTheNextOneTaken) {
    const std::string path = runtime_.Path() + "/ondrel.socket";
    const ListeningSocket made = ListenAt(path);
    listening_ = made.socket;
    ASSERT_GE(listening_, 0) << made.problem;
    // Both connections are made while descriptors are still free, since the clients live in this
    // process and share its limit.
    const int refused = ConnectTo(path);
    const int later = ConnectTo(path);
    ASSERT_GE(refused, 0);
    ASSERT_GE(later, 0);

    // A limit a little above the descriptors open now, and every one below it taken.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Duplicating from 0 up gives the lowest free number, which is then freed again.
    const int probe = fcntl(listening_, F_DUPFD_CLOEXEC, 0);
    ASSERT_GE(probe, 0);
    close(probe);
    rlimit lowered = saved;
    // The limit is one above the highest number allowed: with a probe of 7 it becomes 23, and the
    // loop below can take at most the 16 numbers 7 to 22.
    lowered.rlim_cur = static_cast<rlim_t>(probe) + 16;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> fillers;
    for (int file = fcntl(listening_, F_DUPFD_CLOEXEC, 0); file >= 0;
         file = fcntl(listening_, F_DUPFD_CLOEXEC, 0)) {
        fillers.push_back(file);
    }
    // The results are only stored here and checked once the fillers are closed and the limit is
    // back, so a failed check cannot leave the process without descriptors.
    const AcceptedConnection whileOut = AcceptConnection(listening_);
    const AcceptedConnection stillOut = AcceptConnection(listening_);
    for (const int file : fillers) {
        close(file);
    }
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);

    EXPECT_EQ(whileOut.outcome, AcceptOutcome::Refused);
    EXPECT_EQ(whileOut.error, EMFILE);
    EXPECT_EQ(stillOut.outcome, AcceptOutcome::Refused) << "the spare is kept again at once";
    // The refused client sees its connection closed instead of waiting in the backlog for an
    // answer.
    EXPECT_TRUE(ClosedUnanswered(refused));
    EXPECT_TRUE(ClosedUnanswered(later));
    // With descriptors free again, the same listening socket must accept a new connection.
    const int answered = ConnectTo(path);
    ASSERT_GE(answered, 0);
    const AcceptedConnection accepted = AcceptConnection(listening_);
    EXPECT_EQ(accepted.outcome, AcceptOutcome::Accepted);
    close(accepted.socket);
    close(answered);
    close(refused);
    close(later);
}

}  // namespace
