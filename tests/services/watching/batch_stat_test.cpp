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

constexpr std::chrono::microseconds kNoDelay{0};
// A batch that holds a hung file waits the program's own deadline: a shorter one could end
// before the other answers came back on a loaded machine.
constexpr int kHungDeadline = kBatchDeadlineMilliseconds;
constexpr int kLongDeadline = 20'000;

int WaitingTurns = 0;
void CountWaitingTurn() {
    ++WaitingTurns;
}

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
        const int code = LookUpFile(paths[index].c_str(), &alone);
        ASSERT_EQ(lookUps[index].answer, LookUpAnswer::Answered);
        EXPECT_EQ(lookUps[index].code, code);
        if (code == 0) {
            EXPECT_EQ(lookUps[index].found.modified, alone.modified);
            EXPECT_EQ(lookUps[index].found.size, alone.size);
        }
    }
    EXPECT_EQ(lookUps[0].found.size, 4);
    EXPECT_EQ(lookUps[1].code, kSearchFileNotFound);
    EXPECT_EQ(lookUps[2].code, kSearchPathNotFound);
}

TEST(BatchStat, AnEmptyBatchAnswersAtOnce) {
    LookUpFilesTogether(nullptr, 0, kLongDeadline, nullptr);
}

std::string FolderName(int index) {
    return "folder" + std::to_string(index);
}
std::string FileName(int index) {
    return FolderName(index) + "/file";
}

class BatchStatOnSlowMount : public ::testing::Test {
  protected:
    void SetUp() override {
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
            std::ofstream(mount_.BackingPath(name)).flush();
            SetModifiedTime(mount_.BackingPath(name), modified);
            paths.push_back(mount_.MountPath(name));
        }
        return paths;
    }
    SlowMount mount_{ONDREL_SLOW_FS_PATH, kNoDelay};
};

TEST_F(BatchStatOnSlowMount, AHungFileIsNotAnsweringAndTheOthersAnswer) {
    const std::vector<std::string> paths = WriteFiles(100, 1'000'000'000);
    mount_.Hang(FileName(37));
    WaitingTurns = 0;
    std::vector<BatchedLookUp> lookUps = LookUpsOf(paths);
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kHungDeadline, CountWaitingTurn);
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
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kLongDeadline, nullptr);
    EXPECT_LT(steady_clock::now() - start, milliseconds(kLongDeadline / 2));
    EXPECT_EQ(lookUps[0].answer, LookUpAnswer::Answered);
    EXPECT_EQ(lookUps[1].answer, LookUpAnswer::NotAnswering);

    // Changed while it hung, and then released: the next batch sees the change.
    SetModifiedTime(mount_.BackingPath(FileName(1)), 1'100'000'000);
    mount_.Release(FileName(1));
    ASSERT_TRUE(WaitUntilNoRequestIsOut());
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kLongDeadline, nullptr);
    ASSERT_EQ(lookUps[1].answer, LookUpAnswer::Answered);
    EXPECT_EQ(lookUps[1].found.modified, 1'100'000'000);
}

TEST_F(BatchStatOnSlowMount, MoreHungFilesThanWorkersHoldUpTheOthersForOneBatchAtMost) {
    const std::vector<std::string> paths = WriteFiles(60, 1'000'000'000);
    for (int index = 0; index < 40; ++index) {
        mount_.Hang(FileName(index));
    }
    std::vector<BatchedLookUp> lookUps = LookUpsOf(paths);
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kHungDeadline, nullptr);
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

}  // namespace
