// SPDX-License-Identifier: GPL-3.0-or-later
// Profiles that are not plain settings files, or that are built to be slow or large to read.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_parse.h"
#include "tests/support/profile_fixture.h"

namespace {

// What a profile that is no regular file must give: the defaults, a failed write-out, and the
// thing itself left as it was.
void ExpectRefusedAndLeftAlone(ProfileTest& test, const std::string& path) {
    // symlink_status does not follow a link, so for a link this is the type of the link itself and
    // not of what it points to.
    const std::filesystem::file_status before = std::filesystem::symlink_status(path);
    EXPECT_EQ(test.Read("FILES", "0"), "<missing>");
    // The change is accepted in memory; the refusal shows when Flush tries to write it out.
    EXPECT_TRUE(WritePrivateProfileString("FILES", "0", "/a/b", "ondrel.ini"));
    EXPECT_FALSE(test.Flush());
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), before.type());
}

TEST_F(ProfileTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    std::filesystem::create_directories(directory_);
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here, so a plain open would hang the test.
    ASSERT_EQ(mkfifo(PathOf("ondrel.ini").c_str(), 0600), 0);
    ExpectRefusedAndLeftAlone(*this, PathOf("ondrel.ini"));
}

// The device is one of the test's own (the numbers of /dev/zero, in the test's folder), so
// that a broken refusal writes through the link into nothing but the test's folder.
TEST_F(ProfileTest, ALinkToADeviceIsRefusedWithoutReadingIt) {
    std::filesystem::create_directories(directory_);
    const std::string device = root_ + "/zero";
    if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 5)) != 0) {
        GTEST_SKIP() << "no device of the test's own: mknod " << device << ": "
                     << std::strerror(errno)
                     << " (making a device needs root, outside a user namespace)";
    }
    std::filesystem::create_symlink(device, PathOf("ondrel.ini"));
    ExpectRefusedAndLeftAlone(*this, PathOf("ondrel.ini"));
    EXPECT_EQ(std::filesystem::read_symlink(PathOf("ondrel.ini")), device);
    EXPECT_TRUE(std::filesystem::is_character_file(std::filesystem::symlink_status(device)));
}

TEST_F(ProfileTest, AFileOverTheLimitIsRefusedAndKept) {
    std::filesystem::create_directories(directory_);
    // One byte over 256 MiB.
    const std::uintmax_t size = (std::uintmax_t{256} << 20) + 1;
    {
        // Sparse: the size is there without the bytes.
        const int file = open(PathOf("ondrel.ini").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(file, 0);
        ASSERT_EQ(ftruncate(file, static_cast<off_t>(size)), 0);
        close(file);
    }
    ExpectRefusedAndLeftAlone(*this, PathOf("ondrel.ini"));
    EXPECT_EQ(std::filesystem::file_size(PathOf("ondrel.ini")), size);
}

TEST(ProfileParse, RunsOfLinesThatAreNoKeysTakeOneRecord) {
    const ProfileDocument empty = ParseProfile(std::string(1 << 20, '\n'));
    // Lines before the first header belong to a section of their own, so a text without headers
    // still has one.
    ASSERT_EQ(empty.sections.size(), 1u);
    EXPECT_EQ(empty.sections[0].lines.size(), 1u);
    EXPECT_EQ(SerialiseProfile(empty), std::string(1 << 20, '\n'));

    // Mixes all three line ends. A lone \r ends a line, while \r\n counts as one end and not two;
    // whatever the ending was, the text is written back with \n.
    const std::string mixed = "; top\r\n\r[S]\n;a\r\njunk\r\n\nk=v\r; b\r\rx\n";
    const ProfileDocument document = ParseProfile(mixed);
    ASSERT_EQ(document.sections.size(), 2u);
    EXPECT_EQ(document.sections[0].lines.size(), 1u);
    EXPECT_EQ(document.sections[1].lines.size(), 3u);  // the run, the key, the run
    EXPECT_EQ(SerialiseProfile(document), "; top\n\n[S]\n;a\njunk\n\nk=v\n; b\n\nx\n");
}

// Each of these took minutes when the parse was quadratic in the number of lines; the test's
// timeout catches that, while a linear parse takes well under a second.
TEST(ProfileParse, CarriageReturnLinesParseInLinearTime) {
    std::string text = "[S]\r";
    // About 8.4 million blank lines, each ended by a lone \r.
    text.append(8 << 20, '\r');
    text += "k=v\r";
    ProfileDocument document = ParseProfile(text);
    // The section for what stands before the first header, and S.
    ASSERT_EQ(document.sections.size(), 2u);
    const std::uint32_t section = FindProfileSection(document, "S");
    ASSERT_NE(section, NoId);
    EXPECT_NE(FindProfileKey(document, section, "k"), nullptr);
}

TEST(ProfileParse, RepeatedHeadersParseInLinearTime) {
    std::string text;
    for (int header = 0; header < 400000; ++header) {
        text += "[FILES]\n";
    }
    text += "0=/a\n";
    ProfileDocument document = ParseProfile(text);
    // The 400000 headers and the section before the first of them.
    EXPECT_EQ(document.sections.size(), 400001u);
    // Removing by name takes all the sections of that name, not just the first one that a read
    // would use; nothing is left to write.
    EXPECT_TRUE(RemoveProfileSection(document, "FILES"));
    EXPECT_EQ(SerialiseProfile(document), "");
}

TEST_F(ProfileTest, ADanglingLinkIsWrittenThroughByCreatingItsFile) {
    std::filesystem::create_directories(directory_);
    std::filesystem::create_directories(root_ + "/dotfiles");
    // A relative target is resolved from the directory that holds the link, so this leads to the
    // dotfiles directory made above.
    std::filesystem::create_symlink("../dotfiles/ondrel.ini", PathOf("ondrel.ini"));
    ASSERT_TRUE(WritePrivateProfileString("ONDREL", "Time", "60", "ondrel.ini"));
    ASSERT_TRUE(Flush());
    // Renaming a new file over the link would have replaced the link with a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("ondrel.ini")));
    std::ifstream target(root_ + "/dotfiles/ondrel.ini");
    std::ostringstream bytes;
    bytes << target.rdbuf();
    EXPECT_EQ(bytes.str(), "[ONDREL]\nTime=60\n");
    // The file that was created must be readable and writable by its owner and by nobody else,
    // mode 0600.
    EXPECT_EQ(std::filesystem::status(root_ + "/dotfiles/ondrel.ini").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ProfileTest, EveryLeadingByteOrderMarkIsSkippedBeforeAndAfterAWrite) {
    // Two UTF-8 byte order marks in a row. Were just one skipped, the second would stand before
    // the bracket and hide the header of S.
    WriteFile("\xEF\xBB\xBF\xEF\xBB\xBF[S]\nk=v\n");
    EXPECT_EQ(Read("S", "k"), "v");
    ASSERT_TRUE(WritePrivateProfileString("T", "j", "w", "ondrel.ini"));
    ASSERT_TRUE(Flush());
    // The marks are not written back.
    EXPECT_EQ(ReadFile(), "[S]\nk=v\n[T]\nj=w\n");
    EXPECT_EQ(Read("S", "k"), "v");
}

TEST_F(ProfileTest, AHeaderWithoutItsBracketStillStartsItsSection) {
    // Without a closing bracket the name runs to the end of the line and loses its trailing
    // blanks, so "[S   " is S.
    WriteFile("[A]\na=1\n[S   \nk=v\n[B\n");
    EXPECT_EQ(Read("S", "k"), "v");
    EXPECT_EQ(Read("A", "k"), "<missing>");
    EXPECT_EQ(Read("A", "a"), "1");
    // The line stays as it was written.
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "w", "ondrel.ini"));
    ASSERT_TRUE(Flush());
    EXPECT_EQ(ReadFile(), "[A]\na=1\n[S   \nk=w\n[B\n");
}

}  // namespace
