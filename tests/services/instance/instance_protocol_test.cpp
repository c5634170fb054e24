// SPDX-License-Identifier: GPL-3.0-or-later
// What a later start and the running copy say to each other, and who may say it.
#include "services/instance/instance_protocol.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "services/instance/peer_check.h"

namespace {

// Checks the request format by encoding and decoding it again, and the check that a connection's
// other end belongs to this user, on real descriptors. Neither half needs a running copy.
TEST(InstanceProtocolTest, ARequestComesBackWholeWithItsFilesInOrder) {
    // The spaces and the line break in these names show that neither may end a word in the
    // encoding.
    const std::vector<std::string> files = {"/a b/x.txt", "/y.txt", "/z\nwith a break"};
    const DecodedRequest request = DecodeRequest(EncodeRequest(kAddWord, files));
    EXPECT_TRUE(request.complete);
    EXPECT_EQ(request.action, kAddWord);
    EXPECT_EQ(request.files, files);
}

TEST(InstanceProtocolTest, ARequestIsIncompleteUntilItsEmptyWordCame) {
    const std::string bytes = EncodeRequest(kAddWord, {"/x.txt"});
    // Every shorter beginning is tried, from no bytes up to all but the last, because a stream
    // socket may deliver a request in pieces of any size.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(DecodeRequest(bytes.substr(0, size)).complete) << size;
    }
    const DecodedRequest show = DecodeRequest(EncodeRequest(kShowWord, {}));
    EXPECT_TRUE(show.complete);
    EXPECT_EQ(show.action, kShowWord);
    EXPECT_TRUE(show.files.empty());
}

TEST(PeerCheckTest, AConnectionWithinThisUserPasses) {
    // Both ends belong to this process, so the check must pass from either side.
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    EXPECT_TRUE(PeerIsThisUser(ends[0]));
    EXPECT_TRUE(PeerIsThisUser(ends[1]));
    close(ends[0]);
    close(ends[1]);
}

TEST(PeerCheckTest, WhatIsNoConnectedSocketFails) {
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    EXPECT_FALSE(PeerIsThisUser(ends[0]));
    close(ends[0]);
    close(ends[1]);
    // This is a socket of the right kind but with no peer to ask about, unlike the pipe, which is
    // no socket at all.
    const int unconnected = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(unconnected, 0);
    EXPECT_FALSE(PeerIsThisUser(unconnected));
    close(unconnected);
    EXPECT_FALSE(PeerIsThisUser(-1));
}

}  // namespace
