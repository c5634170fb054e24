// SPDX-License-Identifier: GPL-3.0-or-later
// A later start against sockets that are no running copy of ours: it never hangs and says why.
#include "services/instance/instance_client.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "services/instance/instance_protocol.h"
#include "tests/support/test_files.h"

namespace {

// A socket that takes connections and never reads or answers, as a copy that hangs.
class SilentListener {
  public:
    // A failure is not thrown but kept in listening_, so a test that needs the listener must check
    // it before going on.
    explicit SilentListener(const std::string& path)
        : socket_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // At most one byte less than the field is copied, and the zeroed address keeps the closing
        // null even for a path that is cut.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        listening_ =
            bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            listen(socket_, 4) == 0;
    }
    // Closing the socket leaves its file in the directory, as a killed copy would.
    ~SilentListener() { close(socket_); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    bool listening() const { return listening_; }

  private:
    int socket_;
    bool listening_ = false;
};

TEST(InstanceClientTest, ACopyThatDoesNotAnswerIsGivenUpAfterTwoSeconds) {
    TemporaryDirectory runtime("ondrel-client");
    const InstanceAddress address{runtime.PathOf("ondrel.socket"), runtime.PathOf("ondrel.lock"),
                                  ""};
    SilentListener listener(address.socketPath);
    // Without a listener the connection itself would fail, and the wait for an answer would not be
    // tested.
    ASSERT_TRUE(listener.listening());

    // The steady clock is not moved by changes of the system time, so the measured wait is real.
    const auto started = std::chrono::steady_clock::now();
    const HandOff handOff = HandToRunningCopy(address, kShowWord, {});
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(handOff.result, HandOffResult::Failed);
    EXPECT_EQ(handOff.problem, "answer from " + address.socketPath +
                                   ": the running copy did not answer within 2 seconds");
    // The lower bound allows 50 ms for rounding and timer differences; the upper one of 10 seconds
    // leaves room for a slow machine.
    EXPECT_GE(waited, std::chrono::milliseconds(kAnswerDeadlineMilliseconds - 50));
    EXPECT_LT(waited, std::chrono::seconds(10)) << "it must not hang";
}

TEST(InstanceClientTest, ASocketFileNobodyListensOnMeansNoCopy) {
    TemporaryDirectory runtime("ondrel-client");
    const InstanceAddress address{runtime.PathOf("ondrel.socket"), runtime.PathOf("ondrel.lock"),
                                  ""};
    { SilentListener gone(address.socketPath); }
    // The listener above ended with its block, so the file exists but a connection to it is
    // refused. That must count as no copy running, not as a failure.
    EXPECT_EQ(HandToRunningCopy(address, kShowWord, {}).result, HandOffResult::NoCopy);
}

TEST(InstanceClientTest, WithoutAnAddressItSaysWhyThereIsNone) {
    // The address has no paths, only a problem, and that text must come back unchanged.
    const HandOff handOff = HandToRunningCopy({"", "", "the reason"}, kShowWord, {});
    EXPECT_EQ(handOff.result, HandOffResult::Failed);
    EXPECT_EQ(handOff.problem, "the reason");
}

}  // namespace
