// SPDX-License-Identifier: GPL-3.0-or-later
// Writing profile files: what the next read sees, and what the file holds afterwards.

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/profile_fixture.h"

namespace {

// Checks both sides of a write: the value that reads return at once, and the exact bytes that
// reach the disk later. Changes are held in memory until a write-out, which the tests trigger with
// Flush, with FlushPendingProfileWrites or with a write call whose section, key and text are all
// null. At that point the pending changes are applied to what the file holds by then, so lines
// from users and other programs survive. Whole-file comparisons therefore cover order, spelling
// and line ends as well as values.
TEST_F(ProfileTest, ReadSeesTheWriteBeforeAnyFlush) {
    EXPECT_EQ(Read("ONDREL", "Version"), "<missing>");
    ASSERT_TRUE(WritePrivateProfileString("ONDREL", "Version", "1.0", "ondrel.ini"));
    EXPECT_EQ(Read("ONDREL", "Version"), "1.0");
    ASSERT_TRUE(WritePrivateProfileString("/a/b", "WorkDir", "", "ondrel.ini"));
    EXPECT_EQ(Read("/a/b", "WorkDir"), "");
    ASSERT_TRUE(WritePrivateProfileString("/a/b", "workdir", "/a", "ondrel.ini"));
    EXPECT_EQ(Read("/a/b", "WorkDir"), "/a");
    EXPECT_FALSE(std::filesystem::exists(PathOf("ondrel.ini"))) << "written before the flush";
    FlushPendingProfileWrites();
    EXPECT_EQ(ReadFile(), "[ONDREL]\nVersion=1.0\n[/a/b]\nWorkDir=/a\n");
}

TEST_F(ProfileTest, ReadSeesAnExternalRewrite) {
    struct Rewrite {
        const char* what;
        std::function<void(ProfileTest&, const std::string&)> write;
    };
    // Each rewrite gives the next number; all but the last keep the file's size.
    const std::vector<Rewrite> rewrites = {
        {"renamed over, same size",
         [](ProfileTest& test, const std::string& bytes) { test.ReplaceFile(bytes); }},
        {"in place, same size, new time",
         [](ProfileTest& test, const std::string& bytes) {
             test.WriteFile(bytes);
             // The time is set by hand because two writes in quick succession can get the same
             // time stamp on a coarse file system clock.
             const timespec times[2] = {{1700000000, 0}, {1700000000, 123456789}};
             // A failed assertion here leaves only this lambda, not the test around it.
             ASSERT_EQ(utimensat(AT_FDCWD, test.PathOf("ondrel.ini").c_str(), times, 0), 0);
         }},
        {"in place, longer",
         [](ProfileTest& test, const std::string& bytes) { test.WriteFile(bytes + "x=1\n"); }},
    };
    // Stays at two digits through all three rewrites, 11, 12 and 13, which is what keeps the size
    // equal.
    int generation = 10;
    WriteFile("[ONDREL]\nTime=10\n");
    for (const Rewrite& rewrite : rewrites) {
        SCOPED_TRACE(rewrite.what);
        // Reads the old number first, so the engine already knows the file and has to notice the
        // change.
        ASSERT_EQ(GetPrivateProfileInt("ONDREL", "Time", 60, "ondrel.ini"), generation);
        ++generation;
        rewrite.write(*this, "[ONDREL]\nTime=" + std::to_string(generation) + "\n");
        EXPECT_EQ(GetPrivateProfileInt("ONDREL", "Time", 60, "ondrel.ini"), generation);
    }
    // A pending change survives a rewrite by someone else, and both reach the file.
    ASSERT_TRUE(WritePrivateProfileString("ONDREL", "HideIcon", "1", "ondrel.ini"));
    ReplaceFile("[ONDREL]\nTime=99\n[Other]\nkept=yes\n");
    EXPECT_EQ(Read("ONDREL", "Time"), "99");
    EXPECT_EQ(Read("ONDREL", "HideIcon"), "1");
    ASSERT_TRUE(Flush());
    // The new key joins the end of its own section, ahead of the other writer's section.
    EXPECT_EQ(ReadFile(), "[ONDREL]\nTime=99\nHideIcon=1\n[Other]\nkept=yes\n");
}

TEST_F(ProfileTest, RewritesInPlaceKeepingCommentsAndOrder) {
    WriteFile(
        "; my settings\r\n"
        "[ONDREL]\r\n"
        "Time = 60   \r\n"
        "; a note\r\n"
        "HideIcon=0\r\n"
        "\r\n"
        "[Unknown]\r\n"
        "Odd line\r\n"
        "x = 1\r\n");
    // Matches Time in any case; the line keeps the file's spelling of the key but loses the blanks
    // around the equals sign and at its end.
    ASSERT_TRUE(WritePrivateProfileString("ONDREL", "time", "30", "ondrel.ini"));
    ASSERT_TRUE(WritePrivateProfileString("ONDREL", "Version", "1.0", "ondrel.ini"));
    ASSERT_TRUE(WritePrivateProfileString("FILES", "0", "/home/ann/a.txt", "ondrel.ini"));
    ASSERT_TRUE(WritePrivateProfileString("FILES", "1", "\"/home/ann/b c.txt\"", "ondrel.ini"));
    ASSERT_TRUE(Flush());
    // Only the changed line is reformatted: x = 1 keeps its blanks, while CRLF becomes LF
    // throughout. Version goes in after the last key of its section, before the blank line, and
    // the section that did not exist is added at the end.
    EXPECT_EQ(ReadFile(),
              "; my settings\n"
              "[ONDREL]\n"
              "Time=30\n"
              "; a note\n"
              "HideIcon=0\n"
              "Version=1.0\n"
              "\n"
              "[Unknown]\n"
              "Odd line\n"
              "x = 1\n"
              "[FILES]\n"
              "0=/home/ann/a.txt\n"
              "1=\"/home/ann/b c.txt\"\n");
}

TEST_F(ProfileTest, DeletesASectionWithItsKeysOnly) {
    const std::string file =
        "[A]\n"
        "k=1\n"
        "[/home/ann/Photos [2024]/a.jpg]\n"
        "ToLaunch=/usr/bin/viewer\n"
        "; about it\n"
        "Track=1\n"
        "[C]\n"
        "m=3\n"
        "[/home/ann/Photos [2024]/a.jpg]\n"
        "Track=0\n";
    WriteFile(file);
    // Taken before the no-op removal, which must report success and yet leave the file unwritten.
    const std::filesystem::file_time_type before =
        std::filesystem::last_write_time(PathOf("ondrel.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Missing", nullptr, nullptr, "ondrel.ini"));
    ASSERT_TRUE(Flush());
    EXPECT_EQ(std::filesystem::last_write_time(PathOf("ondrel.ini")), before)
        << "removing a section that is not there rewrote the file";

    ASSERT_TRUE(
        WritePrivateProfileString("/home/ann/Photos [2024]/a.jpg", nullptr, nullptr, "ondrel.ini"));
    // The name occurs twice in the file, with Track=1 and then Track=0. Removing only the first
    // would let the second come to light here.
    EXPECT_EQ(Read("/home/ann/Photos [2024]/a.jpg", "Track"), "<missing>");
    EXPECT_EQ(Read("C", "m"), "3");
    ASSERT_TRUE(Flush());
    // Its comment stays: a comment is the user's own words.
    EXPECT_EQ(ReadFile(), "[A]\nk=1\n; about it\n[C]\nm=3\n");

    // The file list is deleted and written again whole: no stale key stays behind.
    for (const char* key : {"0", "1", "2"}) {
        ASSERT_TRUE(WritePrivateProfileString("FILES", key, "/old", "ondrel.ini"));
    }
    // Comes after three pending keys and before the one new key: the removal has to cancel 0, 1
    // and 2 without also swallowing the write that follows it.
    ASSERT_TRUE(WritePrivateProfileString("FILES", nullptr, nullptr, "ondrel.ini"));
    ASSERT_TRUE(WritePrivateProfileString("FILES", "0", "/new", "ondrel.ini"));
    EXPECT_EQ(Read("FILES", "1"), "<missing>");
    ASSERT_TRUE(Flush());
    EXPECT_EQ(ReadFile(), "[A]\nk=1\n; about it\n[C]\nm=3\n[FILES]\n0=/new\n");
}

TEST_F(ProfileTest, RefusesWhatTheFileCouldNotGiveBack) {
    WriteFile("[S]\nk=old\n");
    struct Refused {
        const char* section;
        const char* key;
        const char* text;
    };
    // Each of these would read back as something else. A line break in the text could start a new
    // section or key, k=j with the text new would come back as key k with the value j=new, and a
    // key starting with a bracket or a semicolon would turn into a header or a comment. The row
    // with a null key shows that removals are checked too.
    const std::vector<Refused> refused = {
        {"S", "k", "new\n[Planted]"}, {"S", "k", "new\rx=1"}, {"S", "k", "new\r\n"},
        {"S\n", "k", "new"},          {"S", "k\nj", "new"},   {"S\n[T]", nullptr, nullptr},
        {"S", "k=j", "new"},          {"S", "[T]", "new"},    {"S", ";k", "new"},
    };
    for (const Refused& write : refused) {
        SCOPED_TRACE(std::string(write.section) + " / " + (write.key ? write.key : "(section)"));
        EXPECT_FALSE(WritePrivateProfileString(write.section, write.key, write.text, "ondrel.ini"));
    }
    EXPECT_EQ(Read("S", "k"), "old");
    EXPECT_EQ(Read("Planted", "x"), "<missing>");
    // The flush succeeds with nothing to write, so a refused call must leave no pending change
    // behind.
    ASSERT_TRUE(Flush());
    EXPECT_EQ(ReadFile(), "[S]\nk=old\n");
}

TEST_F(ProfileTest, BothSpellingsOfTheNameAreOneFile) {
    // A name without a directory is matched in any case and ends up as the lower-case file; both
    // writes and the write-out below use different spellings on purpose.
    ASSERT_TRUE(WritePrivateProfileString("ONDREL", "Time", "30", "ONDREL.INI"));
    EXPECT_EQ(GetPrivateProfileInt("ONDREL", "Time", 60, "ondrel.ini"), 30);
    ASSERT_TRUE(WritePrivateProfileString("ONDREL", "HideIcon", "1", "ondrel.ini"));
    ASSERT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "Ondrel.Ini"));
    EXPECT_EQ(ReadFile(), "[ONDREL]\nTime=30\nHideIcon=1\n");
    EXPECT_FALSE(std::filesystem::exists(PathOf("ONDREL.INI")));

    // Created for the owner's eyes only, in a directory created when missing.
    struct stat status {};
    ASSERT_EQ(stat(PathOf("ondrel.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(directory_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // A name with a directory is taken as it stands.
    const std::string named = root_ + "/Mixed.INI";
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", named.c_str()));
    ASSERT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, named.c_str()));
    EXPECT_TRUE(std::filesystem::exists(named));
    // Here case counts, so the lower-case path names another file, which does not exist.
    EXPECT_EQ(Read("S", "k", (root_ + "/mixed.ini").c_str()), "<missing>");
}

}  // namespace
