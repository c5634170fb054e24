// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_stamp.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "tests/support/test_files.h"

namespace {

TEST(DeriveWorkDir, Table) {
    struct Case {
        std::string commandLine;
        std::string workDirBefore;
        std::string workDirAfter;
    };
    const std::vector<Case> cases = {
        {"/home/ann/docs/report.txt", "", "/home/ann/docs/"},
        {"/usr/bin/mailer /data/sales.xls", "", "/usr/bin/"},
        // Slashes after the first blank belong to the parameter.
        {"notepad /notes/list.txt", "", ""},
        // Backslash and colon are ordinary characters of a file name here.
        {"A:SETUP.EXE", "", ""},
        {"D:\\UTIL\\MAILER.EXE D:\\DATA\\SALES.XLS", "", ""},
        // A command line that begins with a blank has an empty first word.
        {" /usr/bin/mailer", "", ""},
        {"", "", ""},
        {"report.txt", "", ""},
        {"/report.txt", "", "/"},
        {"/a/b/", "", "/a/b/"},
        // A quoted first word counts without its quotes, blanks and all.
        {"\"/home/ann/My Notes.txt\" -v", "", "/home/ann/"},
        {"\"/opt/My Tools/run\" \"/tmp/a b/c\"", "", "/opt/My Tools/"},
        {"\"/home/ann/a\"/b/c d/e", "", "/home/ann/a/b/"},
        {"\"/lone/quote x/y", "", "\"/lone/"},
        // A working directory that is set is never replaced.
        {"/usr/bin/mailer", "/srv/work/", "/srv/work/"},
        {"/usr/bin/mailer", "relative", "relative"},
        {" /usr/bin/mailer", "/srv/", "/srv/"},
    };
    for (const Case& c : cases) {
        WatchEntry entry;
        ASSERT_TRUE(CopyToField(entry.commandLine, c.commandLine));
        ASSERT_TRUE(CopyToField(entry.workDir, c.workDirBefore));
        DeriveWorkDir(entry);
        EXPECT_EQ(FieldText(entry.workDir), c.workDirAfter)
            << "command line: [" << c.commandLine << "] before: [" << c.workDirBefore << "]";
    }
}

TEST(CheckEntryPath, Table) {
    struct Case {
        std::string path;
        EntryPathCheck check;
    };
    const std::string dir = "/home/ann/";
    const auto padded = [&](std::size_t size, const std::string& tail) {
        return dir + std::string(size - dir.size() - tail.size(), 'p') + tail;
    };
    const std::vector<Case> cases = {
        {"/home/ann/report.txt", EntryPathCheck::kFits},
        {padded(253, ".txt"), EntryPathCheck::kFits},
        {padded(254, ".txt"), EntryPathCheck::kTooLong},
        // A multi-byte character is never cut: 254 bytes do not fit whatever they spell.
        {padded(253, "ü"), EntryPathCheck::kFits},
        {padded(254, "ü"), EntryPathCheck::kTooLong},
        // With a blank, the quoted command line needs two bytes more.
        {padded(251, " a.txt"), EntryPathCheck::kFits},
        {padded(252, " a.txt"), EntryPathCheck::kTooLong},
        {"/home/ann/line\nbreak.txt", EntryPathCheck::kHoldsLineBreak},
        {"/home/ann/return\r.txt", EntryPathCheck::kHoldsLineBreak},
        {std::string("/home/ann/zero\0byte.txt", 23), EntryPathCheck::kHoldsZeroByte},
        {"/home/ann/My Notes.txt", EntryPathCheck::kFits},
        {"/home/ann/Grüße ñ.txt", EntryPathCheck::kFits},
        {"/home/ann/say\"hi\".txt", EntryPathCheck::kFits},
        // In quotes, the quote inside would end the word early.
        {"/home/ann/say \"hi\".txt", EntryPathCheck::kNotOneCommandWord},
        {"\"quoted\"", EntryPathCheck::kNotOneCommandWord},
        // The profile file does not keep blanks at either end of a value or section name.
        {"/home/ann/notes.txt ", EntryPathCheck::kBlankAtEnd},
        {"/home/ann/notes.txt\t", EntryPathCheck::kBlankAtEnd},
        {" /home/ann/notes.txt", EntryPathCheck::kBlankAtEnd},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckEntryPath(c.path), c.check) << "path: [" << c.path << "]";
        EXPECT_EQ(PathFitsEntry(c.path), c.check == EntryPathCheck::kFits) << c.path;
    }
}

class NewEntry : public testing::Test {
  protected:
    TemporaryDirectory files;
    ScopedTimeZone zone{kFixedZone};
};

TEST_F(NewEntry, TakesThePathItsStampAndTheDefaults) {
    const std::string path = files.WriteFileAt("report.txt", UtcSeconds(1994, 3, 14, 0, 26, 52));
    WatchEntry entry;
    // Values left from before must not survive.
    ASSERT_TRUE(CopyToField(entry.workDir, "/old/"));
    entry.runMode = 2;
    entry.background = 1;
    WatchEntry other;
    entry.nextEntry = &other;

    ASSERT_TRUE(InitEntry(entry, path));

    FileStamp expected;
    ASSERT_EQ(ReadFileStamp(expected, path.c_str()), 0);
    EXPECT_EQ(FieldText(entry.watchedPath), path);
    EXPECT_EQ(entry.stamp.time, expected.time);
    EXPECT_EQ(entry.stamp.size, 0);
    EXPECT_EQ(FieldText(entry.commandLine), path);
    EXPECT_EQ(FieldText(entry.workDir), files.Path() + "/");
    EXPECT_EQ(entry.runMode, 0);
    EXPECT_EQ(entry.background, 0);
    EXPECT_EQ(FieldText(entry.track), "1");
    EXPECT_EQ(entry.nextEntry, nullptr);
}

TEST_F(NewEntry, PathWithABlankIsLaunchedAsOneWord) {
    const std::string path = files.WriteFile("My Notes.txt", "notes");
    WatchEntry entry;
    ASSERT_TRUE(InitEntry(entry, path));
    EXPECT_EQ(FieldText(entry.watchedPath), path);
    EXPECT_EQ(FieldText(entry.commandLine), "\"" + path + "\"");
    EXPECT_EQ(FieldText(entry.workDir), files.Path() + "/");
    EXPECT_EQ(entry.stamp.size, 5);
}

TEST_F(NewEntry, MissingFileGetsTheZeroStamp) {
    const std::string path = files.PathOf("not-yet.txt");
    WatchEntry entry;
    ASSERT_TRUE(InitEntry(entry, path));
    EXPECT_TRUE(IsZeroStamp(entry.stamp));
    EXPECT_EQ(FieldText(entry.commandLine), path);
    EXPECT_EQ(FieldText(entry.workDir), files.Path() + "/");
    EXPECT_EQ(FieldText(entry.track), "1");
}

TEST_F(NewEntry, PathThatDoesNotFitIsRefusedAndNothingIsCut) {
    const std::string tooLong = "/" + std::string(253, 'x');
    for (const std::string& path : {tooLong, std::string("/tmp/a\nb")}) {
        WatchEntry entry;
        ASSERT_TRUE(CopyToField(entry.watchedPath, "/kept"));
        EXPECT_FALSE(InitEntry(entry, path));
        EXPECT_EQ(FieldText(entry.watchedPath), "/kept");
        EXPECT_EQ(FieldText(entry.commandLine), "");
    }
}

}  // namespace
