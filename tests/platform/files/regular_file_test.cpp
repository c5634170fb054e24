// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file that must be a plain regular file: what is refused, without waiting on it and
// without touching what a link names.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/files/regular_file.h"
#include "tests/support/test_files.h"

namespace {

// Opens paths through OpenRegularFile and checks which come back as a descriptor, which as a
// refusal text and which as an errno. Every test builds its files, links and FIFOs in a temporary
// folder of its own, and closes the descriptors it was given. This helper reads a file back with
// plain open and read, so what landed on disk is judged without the code under test. It gives an
// empty string for a file that cannot be opened, the same as for an empty one.
std::string Contents(const std::string& path) {
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char part[256];
    // A failed open skips the loop before read is reached; end of file (0) and a read error (-1)
    // both end it, keeping what was read so far.
    for (ssize_t got; fd >= 0 && (got = read(fd, part, sizeof part)) > 0;) {
        text.append(part, static_cast<std::size_t>(got));
    }
    if (fd >= 0) {
        close(fd);
    }
    return text;
}

TEST(RegularFile, AnOwnFileIsOpenedBlockingAndAMissingOneIsMade) {
    const TemporaryDirectory folder;
    const std::string path = folder.PathOf("made.log");
    const RegularFile file =
        OpenRegularFile(path, O_WRONLY | O_CREAT | O_APPEND, 0600, FileRule::kOwnNotLink);
    ASSERT_GE(file.fd, 0) << RegularFileProblem(file);
    EXPECT_EQ(fcntl(file.fd, F_GETFL) & O_NONBLOCK, 0);
    // The flags passed above hold no O_CLOEXEC, so the descriptor can only have it from
    // OpenRegularFile itself.
    EXPECT_NE(fcntl(file.fd, F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_EQ(write(file.fd, "line\n", 5), 5);
    close(file.fd);
    EXPECT_EQ(Contents(path), "line\n");
}

TEST(RegularFile, WhatIsNoOwnRegularFileIsRefusedUntouched) {
    const TemporaryDirectory folder;
    const std::string target = folder.WriteFile("target", "kept\n");
    ASSERT_EQ(symlink(target.c_str(), folder.PathOf("link").c_str()), 0);
    // The target is never made: opening this link with O_CREAT and following it would create
    // "nowhere", which the lstat at the end would find.
    ASSERT_EQ(symlink(folder.PathOf("nowhere").c_str(), folder.PathOf("dangling").c_str()), 0);
    ASSERT_EQ(mkfifo(folder.PathOf("fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.PathOf("folder").c_str(), 0700), 0);
    const struct {
        const char* name;
        int flags;
        const char* refusal;
    } cases[] = {
        {"link", O_WRONLY | O_CREAT | O_APPEND, "a symbolic link, not followed"},
        {"dangling", O_WRONLY | O_CREAT | O_APPEND, "a symbolic link, not followed"},
        // Without O_NONBLOCK each of these would wait for the FIFO's other end.
        {"fifo", O_WRONLY | O_CREAT | O_APPEND, "a FIFO, not a regular file"},
        {"fifo", O_RDONLY, "a FIFO, not a regular file"},
        {"fifo", O_RDWR, "a FIFO, not a regular file"},
        {"folder", O_RDONLY, "a directory, not a regular file"},
        {"folder", O_WRONLY | O_CREAT | O_APPEND, "a directory, not a regular file"},
    };
    for (const auto& item : cases) {
        const RegularFile file =
            OpenRegularFile(folder.PathOf(item.name), item.flags, 0600, FileRule::kOwnNotLink);
        EXPECT_EQ(file.fd, -1) << item.name;
        EXPECT_EQ(file.refusal, item.refusal) << item.name << " " << item.flags;
        // For a refused file the problem text is the refusal itself, with nothing added.
        EXPECT_EQ(RegularFileProblem(file), item.refusal) << item.name;
    }
    EXPECT_EQ(Contents(target), "kept\n");
    struct stat nowhere {};
    EXPECT_NE(lstat(folder.PathOf("nowhere").c_str(), &nowhere), 0) << "a dangling link was made";
}

TEST(RegularFile, LinksAboveTheNameAreFollowedAndTheSettingsRuleFollowsTheNameToo) {
    const TemporaryDirectory folder;
    ASSERT_EQ(mkdir(folder.PathOf("real").c_str(), 0700), 0);
    const std::string target = folder.WriteFile("real/file", "text\n");
    ASSERT_EQ(symlink(folder.PathOf("real").c_str(), folder.PathOf("home").c_str()), 0);
    ASSERT_EQ(symlink(target.c_str(), folder.PathOf("link").c_str()), 0);
    // "home" is a link but "file" in it is not: kOwnNotLink refuses a link only as the last part
    // of the path.
    const RegularFile above =
        OpenRegularFile(folder.PathOf("home/file"), O_RDONLY, 0, FileRule::kOwnNotLink);
    EXPECT_GE(above.fd, 0) << RegularFileProblem(above);
    const RegularFile linked =
        OpenRegularFile(folder.PathOf("link"), O_RDONLY, 0, FileRule::kRegular);
    EXPECT_GE(linked.fd, 0) << RegularFileProblem(linked);
    // The status is that of the file behind the link: "text\n" is 5 bytes, while a link's own size
    // is the length of the path it holds.
    EXPECT_EQ(linked.status.st_size, 5);
    close(above.fd);
    close(linked.fd);
}

TEST(RegularFile, AMissingFileIsAnErrorNotARefusal) {
    const TemporaryDirectory folder;
    const RegularFile file =
        OpenRegularFile(folder.PathOf("missing"), O_RDONLY, 0, FileRule::kOwnNotLink);
    EXPECT_EQ(file.fd, -1);
    EXPECT_EQ(file.error, ENOENT);
    EXPECT_EQ(file.refusal, "");
}

}  // namespace
