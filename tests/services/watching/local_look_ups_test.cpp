// SPDX-License-Identifier: GPL-3.0-or-later
// Look-ups of local files at once: each path takes its own answer, whether its share went to
// another thread or stayed with the caller.

#include "services/watching/local_look_ups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace {

constexpr std::int64_t kFirstTime = 1'000'000'000;

// Every third path names no file; the others have a time and a size of their own.
std::vector<std::string> MakePaths(const TemporaryDirectory& directory, std::size_t count) {
    std::vector<std::string> paths;
    for (std::size_t index = 0; index < count; ++index) {
        const std::string name = "file" + std::to_string(index);
        paths.push_back(index % 3 == 2 ? directory.PathOf(name)
                                       : directory.WriteFileAt(name, kFirstTime + index,
                                                               std::string(index % 7, 'x')));
    }
    return paths;
}

class LocalLookUps : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LocalLookUps, EachPathTakesItsOwnAnswer) {
    TemporaryDirectory directory;
    const std::vector<std::string> paths = MakePaths(directory, GetParam());
    std::vector<BatchedLookUp> lookUps(paths.size());
    for (std::size_t index = 0; index < paths.size(); ++index) {
        lookUps[index].path = paths[index].c_str();
    }
    LookUpLocalFiles(lookUps.data(), lookUps.size());
    for (std::size_t index = 0; index < paths.size(); ++index) {
        SCOPED_TRACE(paths[index]);
        ASSERT_EQ(lookUps[index].answer, LookUpAnswer::Answered);
        if (index % 3 == 2) {
            ASSERT_EQ(lookUps[index].code, kSearchFileNotFound);
            continue;
        }
        ASSERT_EQ(lookUps[index].code, 0);
        ASSERT_EQ(lookUps[index].found.modified, kFirstTime + static_cast<std::int64_t>(index));
        ASSERT_EQ(lookUps[index].found.size, static_cast<std::int32_t>(index % 7));
    }
}

// None, a list the caller looks up alone, and lists shared out to threads, evenly and not.
INSTANTIATE_TEST_SUITE_P(Sizes, LocalLookUps,
                         ::testing::Values(0, 5, 2 * kLocalLookUpsPerThread,
                                           3 * kLocalLookUpsPerThread + 7));

}  // namespace
