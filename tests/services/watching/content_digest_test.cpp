// SPDX-License-Identifier: GPL-3.0-or-later
// Content fingerprints: the SHA-256 of the whole file, read in blocks on a thread of its own,
// an error for what cannot be read, and a read that does not end in time given up at the
// deadline without holding the caller.

#include "services/watching/content_digest.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <cerrno>
#include <chrono>
#include <string>

#include "core/content_print.h"
#include "tests/support/test_files.h"
#include "tests/support/unprivileged.h"
#include "tests/support/wait_until.h"

namespace {

constexpr int kLongDeadline = 20'000;

int WaitingTurns = 0;
void CountWaitingTurn() {
    ++WaitingTurns;
}

std::string GlibDigestOf(const std::string& bytes) {
    gchar* text = g_compute_checksum_for_data(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string digest = text;
    g_free(text);
    return digest;
}

class ContentDigestTest : public testing::Test {
  protected:
    TemporaryDirectory files{"ondrel-digest"};
};

TEST_F(ContentDigestTest, GivesTheShaOfTheWholeFile) {
    const DigestReading abc =
        DigestFileContent(files.WriteFile("abc.txt", "abc").c_str(), kLongDeadline, nullptr);
    ASSERT_EQ(abc.answer, DigestAnswer::kRead);
    EXPECT_EQ(ContentPrintText(abc.digest),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    // Many blocks, and a last one that is not full.
    std::string bytes(5 * 1024 * 1024 + 17, '\0');
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        bytes[index] = static_cast<char>(index * 131 % 251);
    }
    const DigestReading large =
        DigestFileContent(files.WriteFile("large.bin", bytes).c_str(), kLongDeadline, nullptr);
    ASSERT_EQ(large.answer, DigestAnswer::kRead);
    EXPECT_EQ(ContentPrintText(large.digest), GlibDigestOf(bytes));

    const DigestReading empty =
        DigestFileContent(files.WriteFile("empty.txt", "").c_str(), kLongDeadline, nullptr);
    ASSERT_EQ(empty.answer, DigestAnswer::kRead);
    EXPECT_EQ(ContentPrintText(empty.digest), GlibDigestOf(""));
}

TEST_F(ContentDigestTest, WhatCannotBeReadGivesItsError) {
    const DigestReading missing =
        DigestFileContent(files.PathOf("gone.txt").c_str(), kLongDeadline, nullptr);
    EXPECT_EQ(missing.answer, DigestAnswer::kNotRead);
    EXPECT_EQ(missing.error, ENOENT);

    files.MakeDirectory("folder");
    const DigestReading folder =
        DigestFileContent(files.PathOf("folder").c_str(), kLongDeadline, nullptr);
    EXPECT_EQ(folder.answer, DigestAnswer::kNotRead);
    EXPECT_EQ(folder.error, EISDIR);
}

TEST_F(ContentDigestTest, AFileThisUserMayNotReadGivesPermissionDenied) {
    if (RunningAsRoot()) {
        EXPECT_TRUE(PassesAsUnprivilegedUser());
        return;
    }
    const std::string path = files.WriteFile("secret.txt", "x");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const DigestReading reading = DigestFileContent(path.c_str(), kLongDeadline, nullptr);
    EXPECT_EQ(reading.answer, DigestAnswer::kNotRead);
    EXPECT_EQ(reading.error, EACCES);
}

// A FIFO without a writer holds its open as a server that does not answer holds a read.
TEST_F(ContentDigestTest, AReadThatDoesNotEndIsGivenUpAtTheDeadline) {
    const std::string fifo = files.PathOf("held");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    WaitingTurns = 0;
    const DigestReading reading = DigestFileContent(fifo.c_str(), 100, CountWaitingTurn);
    EXPECT_EQ(reading.answer, DigestAnswer::kNotInTime) << "the read cannot have ended";
    EXPECT_GT(WaitingTurns, 0) << "the caller had its turns meanwhile";
    EXPECT_EQ(DigestReadsStillOut(), 1);

    // Let the held read go: a writer that opens and closes ends it with an empty read.
    const int writer = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    close(writer);
    EXPECT_TRUE(PollUntil([] { return DigestReadsStillOut() == 0; },
                          std::chrono::milliseconds(kLongDeadline), std::chrono::milliseconds(5),
                          [] { return std::to_string(DigestReadsStillOut()) + " out"; }));
}

}  // namespace
