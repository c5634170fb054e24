// SPDX-License-Identifier: GPL-3.0-or-later
// Look-ups made together: the same answers as one at a time, and a file that does not answer
// holds up neither the batch beyond its deadline nor any later batch.

#include "services/watching/batch_stat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/slow_mount.h"
#include "tests/support/test_files.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Asks for many files in one batch and compares each answer with a single look-up or with values
// set beforehand. A test turns its paths into look-ups, passes them to LookUpFilesTogether with a
// deadline, and reads the answers from the same entries. On the slow mount, files are written
// through the backing directory but looked up through the mount, where a hung name is held until
// it is released. A held request stays out after its batch has ended, so a test that asks for the
// same path again first releases it and waits until no request is out.
constexpr std::chrono::microseconds kNoDelay{0};
// A batch that holds a hung file waits the program's own deadline: a shorter one could end
// before the other answers came back on a loaded machine.
constexpr int kHungDeadline = kBatchDeadlineMilliseconds;
// Far longer than a batch needs when its files answer, so that a batch which wrongly waits for its
// deadline stands out from one that returns early.
constexpr int kLongDeadline = 20'000;

// The batch takes a plain function to call while it waits, so the count is kept outside the tests
// and set to zero before use.
int WaitingTurns = 0;
void CountWaitingTurn() {
    ++WaitingTurns;
}

// Each look-up only points at its string's characters. The paths must stay alive and unchanged for
// as long as the look-ups are used, which is why the tests keep them in a vector of their own.
std::vector<BatchedLookUp> LookUpsOf(const std::vector<std::string>& paths) {
    std::vector<BatchedLookUp> lookUps(paths.size());
    for (std::size_t index = 0; index < paths.size(); ++index) {
        lookUps[index].path = paths[index].c_str();
    }
    return lookUps;
}

TEST(BatchStat, GivesWhatOneLookUpAtATimeGives) {
    TemporaryDirectory directory;
    const std::vector<std::string> paths = {
        directory.WriteFileAt("a.txt", 1'000'000'000, "four"),
        directory.PathOf("missing.txt"),
        directory.PathOf("no-such-folder/b.txt"),
        directory.MakeDirectory("folder"),
        directory.WriteFileAt("c.txt", 1'200'000'000),
        directory.PathOf("a.txt"),  // the same path twice
    };
    std::vector<BatchedLookUp> lookUps = LookUpsOf(paths);
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kLongDeadline, nullptr);
    for (std::size_t index = 0; index < paths.size(); ++index) {
        SCOPED_TRACE(paths[index]);
        FoundFile alone{};
        // The single look-up is the measure: code, time and size must agree with the batch. What
        // was found is compared only for code 0, when there is a file to describe.
        const int code = LookUpFile(paths[index].c_str(), &alone);
        ASSERT_EQ(lookUps[index].answer, LookUpAnswer::Answered);
        EXPECT_EQ(lookUps[index].code, code);
        if (code == 0) {
            EXPECT_EQ(lookUps[index].found.modified, alone.modified);
            EXPECT_EQ(lookUps[index].found.size, alone.size);
        }
    }
    // Fixed values besides the comparison, as both ways could agree on a wrong answer. A missing
    // file in a folder that exists and a missing folder have different codes.
    EXPECT_EQ(lookUps[0].found.size, 4);
    EXPECT_EQ(lookUps[1].code, kSearchFileNotFound);
    EXPECT_EQ(lookUps[2].code, kSearchPathNotFound);
}

TEST(BatchStat, AnEmptyBatchAnswersAtOnce) {
    // With a count of zero the null pointer must not be read, and there is no answer to wait for.
    LookUpFilesTogether(nullptr, 0, kLongDeadline, nullptr);
}

std::string FolderName(int index) {
    return "folder" + std::to_string(index);
}
// Relative to the top of the mount, so one name serves for the backing path, the mount path and
// the hang.
std::string FileName(int index) {
    return FolderName(index) + "/file";
}

class BatchStatOnSlowMount : public ::testing::Test {
  protected:
    void SetUp() override {
        // Where the slow file system cannot be mounted the tests are skipped with the reason, and
        // their bodies do not run.
        if (!mount_.Mounted()) {
            GTEST_SKIP() << mount_.Failure();
        }
    }
    // Writes count files folderN/file in the backing directory, each in a folder of its own
    // (the kernel may hold every look-up in a folder while one is held); gives their paths on
    // the mount.
    std::vector<std::string> WriteFiles(int count, std::int64_t modified) {
        std::vector<std::string> paths;
        for (int index = 0; index < count; ++index) {
            const std::string name = FileName(index);
            std::filesystem::create_directory(mount_.BackingPath(FolderName(index)));
            // Makes an empty file. The time is set afterwards, since writing would change it
            // again.
            std::ofstream(mount_.BackingPath(name)).flush();
            SetModifiedTime(mount_.BackingPath(name), modified);
            paths.push_back(mount_.MountPath(name));
        }
        return paths;
    }
    // Mounted without a general delay, so that a look-up is held only where a test hangs a name.
    SlowMount mount_{ONDREL_SLOW_FS_PATH, kNoDelay};
};

TEST_F(BatchStatOnSlowMount, AHungFileIsNotAnsweringAndTheOthersAnswer) {
    const std::vector<std::string> paths = WriteFiles(100, 1'000'000'000);
    // One file in the middle of a hundred, so there are others both before and after it that must
    // not be held up.
    mount_.Hang(FileName(37));
    WaitingTurns = 0;
    std::vector<BatchedLookUp> lookUps = LookUpsOf(paths);
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kHungDeadline, CountWaitingTurn);
    // Shows that the request really reached the mount and is held there, and that the missing
    // answer has no other cause.
    EXPECT_TRUE(mount_.Holding(FileName(37)));
    EXPECT_GT(WaitingTurns, 0);
    for (std::size_t index = 0; index < paths.size(); ++index) {
        SCOPED_TRACE(paths[index]);
        if (index == 37) {
            EXPECT_EQ(lookUps[index].answer, LookUpAnswer::NotAnswering);
        } else {
            ASSERT_EQ(lookUps[index].answer, LookUpAnswer::Answered);
            EXPECT_EQ(lookUps[index].code, 0);
            EXPECT_EQ(lookUps[index].found.modified, 1'000'000'000);
        }
    }
    // The batch has given up on the file, but its request is still under way; the other 99 have
    // left nothing behind.
    EXPECT_EQ(RequestsStillOut(), 1);
}

TEST_F(BatchStatOnSlowMount, APathStillOutIsNotAskedAgainUntilItAnswers) {
    const std::vector<std::string> paths = WriteFiles(2, 1'000'000'000);
    mount_.Hang(FileName(1));
    std::vector<BatchedLookUp> lookUps = LookUpsOf(paths);
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kHungDeadline, nullptr);
    ASSERT_EQ(lookUps[1].answer, LookUpAnswer::NotAnswering);

    // Asked again, it would keep this batch for the whole long deadline.
    const auto start = steady_clock::now();
    // The same entries are used again, and the answers of the second batch replace those of the
    // first. Path 1 is still out and must be reported so without a new request, while path 0 is
    // looked up as usual.
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kLongDeadline, nullptr);
    // Half of the long deadline, 10 seconds, leaves a loaded machine ample time and is still
    // clearly less than a batch that waited to the end.
    EXPECT_LT(steady_clock::now() - start, milliseconds(kLongDeadline / 2));
    EXPECT_EQ(lookUps[0].answer, LookUpAnswer::Answered);
    EXPECT_EQ(lookUps[1].answer, LookUpAnswer::NotAnswering);

    // Changed while it hung, and then released: the next batch sees the change.
    SetModifiedTime(mount_.BackingPath(FileName(1)), 1'100'000'000);
    mount_.Release(FileName(1));
    // The old request must come back first. While it is out the path is not asked again, and the
    // next batch would report it as not answering.
    ASSERT_TRUE(WaitUntilNoRequestIsOut());
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kLongDeadline, nullptr);
    ASSERT_EQ(lookUps[1].answer, LookUpAnswer::Answered);
    EXPECT_EQ(lookUps[1].found.modified, 1'100'000'000);
}

TEST_F(BatchStatOnSlowMount, MoreHungFilesThanWorkersHoldUpTheOthersForOneBatchAtMost) {
    // The first 40 paths hang and the last 20 are free, so in the first batch the free ones may be
    // stuck behind requests that do not return.
    const std::vector<std::string> paths = WriteFiles(60, 1'000'000'000);
    for (int index = 0; index < 40; ++index) {
        mount_.Hang(FileName(index));
    }
    std::vector<BatchedLookUp> lookUps = LookUpsOf(paths);
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kHungDeadline, nullptr);
    // The answers are read only after this second batch. By then the hung paths are known to be
    // out and are not asked again, so they can no longer keep the others waiting.
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kHungDeadline, nullptr);
    for (std::size_t index = 40; index < paths.size(); ++index) {
        SCOPED_TRACE(paths[index]);
        EXPECT_EQ(lookUps[index].answer, LookUpAnswer::Answered);
    }
    for (int index = 0; index < 40; ++index) {
        mount_.Release(FileName(index));
    }
    ASSERT_TRUE(WaitUntilNoRequestIsOut());
}

// Files in one folder, as first looks: their answers come from the folder's listing, which
// the slow file system gives whatever is hung for a file's own path.
class FolderListingOnSlowMount : public BatchStatOnSlowMount {
  protected:
    static std::string Name(int index) { return "shared/f" + std::to_string(index) + ".txt"; }
    std::vector<std::string> WriteSharedFolder(int count) {
        std::filesystem::create_directory(mount_.BackingPath("shared"));
        std::vector<std::string> paths;
        for (int index = 0; index < count; ++index) {
            // Each file gets its own size and time from its index: f5.txt has 5 bytes and the time
            // 1'000'000'005. An answer given to the wrong file would therefore show.
            std::ofstream(mount_.BackingPath(Name(index))) << std::string(index, 'x');
            SetModifiedTime(mount_.BackingPath(Name(index)), 1'000'000'000 + index);
            paths.push_back(mount_.MountPath(Name(index)));
        }
        return paths;
    }
    static std::vector<BatchedLookUp> FirstLooksOf(const std::vector<std::string>& paths) {
        std::vector<BatchedLookUp> lookUps = LookUpsOf(paths);
        for (BatchedLookUp& lookUp : lookUps) {
            // The mark for a path that has not been looked at before. The tests below show that
            // the folder's listing is used only for look-ups that carry it.
            lookUp.firstLook = true;
        }
        return lookUps;
    }
};

TEST_F(FolderListingOnSlowMount, FirstLooksInOneFolderAreAnsweredFromItsListing) {
    // Four more than the least number that makes a listing worth its while. The paths added next
    // are answered in ways the listing alone does not settle.
    std::vector<std::string> paths = WriteSharedFolder(kFolderListingLeast + 4);
    std::filesystem::create_directory(mount_.BackingPath("shared/sub"));
    paths.push_back(mount_.MountPath("shared/missing.txt"));  // not listed: looked up alone
    paths.push_back(mount_.MountPath("shared/sub"));          // a folder is no file
    paths.push_back(mount_.MountPath("shared/f1?.txt"));      // a pattern: looked up alone
    // Hung for their own paths: only the listing can answer them.
    mount_.Hang(Name(0));
    mount_.Hang(Name(5));
    std::vector<BatchedLookUp> lookUps = FirstLooksOf(paths);
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kLongDeadline, nullptr);
    // Released before the loop below, because its single look-ups ask for these two paths
    // themselves and would hang.
    mount_.Release(Name(0));
    mount_.Release(Name(5));
    for (std::size_t index = 0; index < paths.size(); ++index) {
        SCOPED_TRACE(paths[index]);
        ASSERT_EQ(lookUps[index].answer, LookUpAnswer::Answered);
        FoundFile alone{};
        const int code = LookUpFile(paths[index].c_str(), &alone);
        EXPECT_EQ(lookUps[index].code, code);
        if (code == 0) {
            EXPECT_EQ(lookUps[index].found.modified, alone.modified);
            EXPECT_EQ(lookUps[index].found.modifiedNanoseconds, alone.modifiedNanoseconds);
            EXPECT_EQ(lookUps[index].found.size, alone.size);
        }
    }
    // File 5 was hung throughout the batch, so its time and size can only have come from the
    // listing.
    EXPECT_EQ(lookUps[5].found.modified, 1'000'000'005);
    EXPECT_EQ(lookUps[5].found.size, 5);
    // The last three paths are in the order they were added: the missing file, the folder, the
    // pattern. The "?" stands for one character, so the pattern finds a name like f10.txt and
    // gives code 0.
    EXPECT_EQ(lookUps[paths.size() - 3].code, kSearchFileNotFound);
    EXPECT_EQ(lookUps[paths.size() - 2].code, kSearchFileNotFound);
    EXPECT_EQ(lookUps[paths.size() - 1].code, 0);
}

TEST_F(FolderListingOnSlowMount, LaterLooksAndFewFirstLooksAreLookedUpAlone) {
    // Two ways to miss the listing: enough paths that are not first looks, and first looks that
    // are one too few. In both the hung file must be asked for itself and so does not answer.
    for (const int count : {kFolderListingLeast + 4, kFolderListingLeast - 1}) {
        SCOPED_TRACE(count);
        const std::vector<std::string> paths = WriteSharedFolder(count);
        mount_.Hang(Name(1));
        std::vector<BatchedLookUp> lookUps =
            count >= kFolderListingLeast ? LookUpsOf(paths) : FirstLooksOf(paths);
        LookUpFilesTogether(lookUps.data(), lookUps.size(), kHungDeadline, nullptr);
        EXPECT_EQ(lookUps[1].answer, LookUpAnswer::NotAnswering);
        mount_.Release(Name(1));
        // The second round uses the same path. If its request were still out, the path would be
        // reported as not answering without being asked, and the round would prove nothing.
        ASSERT_TRUE(WaitUntilNoRequestIsOut());
    }
}

TEST_F(FolderListingOnSlowMount, AHungListingIsNotAnsweringAndHoldsItsPathsUntilItAnswers) {
    const std::vector<std::string> paths = WriteSharedFolder(kFolderListingLeast);
    // Hangs the folder itself, so it is the listing that does not return and not a single file.
    mount_.Hang("shared");
    std::vector<BatchedLookUp> lookUps = FirstLooksOf(paths);
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kHungDeadline, nullptr);
    for (const BatchedLookUp& lookUp : lookUps) {
        EXPECT_EQ(lookUp.answer, LookUpAnswer::NotAnswering) << lookUp.path;
    }
    // One listing is held, but every path that waits for it counts as out, and none of them is
    // asked for on its own meanwhile.
    EXPECT_EQ(RequestsStillOut(), kFolderListingLeast);
    mount_.Release("shared");
    ASSERT_TRUE(WaitUntilNoRequestIsOut());
    // Once the listing has come back its paths are free again, and the same entries, still marked
    // as first looks, get their answers.
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kLongDeadline, nullptr);
    EXPECT_EQ(lookUps[3].answer, LookUpAnswer::Answered);
    EXPECT_EQ(lookUps[3].found.modified, 1'000'000'003);
}

TEST(FolderListing, AFolderThatCannotBeReadFallsBackToTheLookUps) {
    TemporaryDirectory directory;
    std::vector<std::string> paths;
    for (int index = 0; index < kFolderListingLeast; ++index) {
        paths.push_back(directory.PathOf("file" + std::to_string(index) + "/name"));
    }
    // Not a folder: each path's look-up says so.
    directory.WriteFileAt("file3", 1'000'000'000);
    for (std::string& path : paths) {
        // The position in the vector gives each path its own number: file3/name0, file3/name1 and
        // so on. They all share file3 as their folder, which is a plain file, so enough first
        // looks come together for a listing that cannot be read.
        path = directory.PathOf("file3/name" + std::to_string(&path - paths.data()));
    }
    std::vector<BatchedLookUp> lookUps = LookUpsOf(paths);
    for (BatchedLookUp& lookUp : lookUps) {
        lookUp.firstLook = true;
    }
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kLongDeadline, nullptr);
    for (const BatchedLookUp& lookUp : lookUps) {
        ASSERT_EQ(lookUp.answer, LookUpAnswer::Answered) << lookUp.path;
        // A name below a plain file has no valid path, which is a different answer from a file
        // missing in a folder that exists.
        EXPECT_EQ(lookUp.code, kSearchPathNotFound) << lookUp.path;
    }
}

}  // namespace
