// SPDX-License-Identifier: GPL-3.0-or-later
// The packed copy of what a pass compares: made from the list in walk order, kept in step by a
// pass's own step, and made again after any other change.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/pass_copy.h"
#include "core/watch_entry.h"
#include "tests/support/test_files.h"
#include "tests/support/watch_list_support.h"

namespace {

// Checks the packed records against the watch list they are made from. Each test writes dated
// files, builds a list and asks PassRecords for the copy, which is made again only when it is
// stale. A stamp change told to NoteEntryStampChanged between BeginPassStep and EndPassStep goes
// into the copy as it stands; one told outside a step makes the copy stale.
class PassCopyTest : public testing::Test {
  protected:
    TemporaryDirectory scratch_{"ondrel-pass-copy"};
    WatchListGuard list_;
};

TEST_F(PassCopyTest, HoldsThePathsAndTimesInWalkOrder) {
    const std::string first = scratch_.WriteFileAt("a.txt", UtcSeconds(2024, 5, 1, 10, 0, 0));
    const std::string second = scratch_.WriteFileAt("b.txt", UtcSeconds(2024, 5, 1, 11, 0, 0));
    const std::vector<WatchEntry*> entries = BuildWatchList({first, second, "/nowhere/c.txt"});
    // The flag is set straight in the entry, so the copy has to be marked stale by hand.
    entries[2]->awaitingAnswer = true;
    MarkPassCopyStale();

    const std::vector<PassRecord>& records = PassRecords();

    ASSERT_EQ(records.size(), 3u);
    for (std::size_t row = 0; row < records.size(); ++row) {
        EXPECT_EQ(records[row].entry, entries[row]);
        EXPECT_STREQ(records[row].path, entries[row]->watchedPath);
        // This compares addresses, where the line before compares texts: the record must hold its
        // own copy of the path.
        EXPECT_NE(records[row].path, entries[row]->watchedPath) << "not packed";
        EXPECT_EQ(records[row].modified, entries[row]->stamp.modified);
    }
    EXPECT_NE(records[0].zoneMark, 0u);
    EXPECT_EQ(records[2].zoneMark, 0u) << "an entry awaiting its answer is compared by itself";
    // The first record has none before it, b.txt lies in the folder of a.txt, and the third path
    // is in another folder.
    EXPECT_FALSE(records[0].inFolderOfRecordBefore);
    EXPECT_TRUE(records[1].inFolderOfRecordBefore);
    EXPECT_FALSE(records[2].inFolderOfRecordBefore);
    EXPECT_TRUE(PassCopyAgreesWithList());
}

TEST_F(PassCopyTest, AStepKeepsTheCopyAndAnyOtherChangeMakesItAgain) {
    const std::string path = scratch_.WriteFileAt("a.txt", UtcSeconds(2024, 5, 1, 10, 0, 0));
    const std::vector<WatchEntry*> entries = BuildWatchList({path, path});
    PassRecords();
    // A copy made again would hold the same values as one kept in step, so only this count tells
    // them apart.
    const std::uint64_t made = PassCopyMade();

    const PassStep outer = BeginPassStep(1);
    entries[1]->stamp.modified += 2;
    NoteEntryStampChanged(*entries[1]);
    EndPassStep(outer);
    EXPECT_FALSE(PassCopyIsStale());
    EXPECT_EQ(PassRecords()[1].modified, entries[1]->stamp.modified);
    EXPECT_EQ(PassCopyMade(), made);

    entries[0]->stamp.modified += 2;  // outside any step, as a check on a notice makes it
    NoteEntryStampChanged(*entries[0]);
    EXPECT_TRUE(PassCopyIsStale());
    EXPECT_EQ(PassRecords()[0].modified, entries[0]->stamp.modified);
    EXPECT_EQ(PassCopyMade(), made + 1);

    // Changing the path tells the copy nothing. PassCopyAgreesWithList finds the difference, and
    // the mark is what gets the records made again.
    CopyToField(entries[0]->watchedPath, "/elsewhere/b.txt");
    EXPECT_FALSE(PassCopyAgreesWithList());
    MarkPassCopyStale();
    EXPECT_STREQ(PassRecords()[0].path, "/elsewhere/b.txt");
    EXPECT_TRUE(PassCopyAgreesWithList());
}

}  // namespace
