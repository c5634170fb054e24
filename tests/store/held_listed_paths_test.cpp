// SPDX-License-Identifier: GPL-3.0-or-later
// The paths a copy holds: noted one by one at start-up without a look, then found by the first
// look, and noted again by every rewrite of the list without a second copy.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "store/held_listed_paths.h"

namespace {

class HeldPaths : public testing::Test {
  protected:
    void SetUp() override { ForgetHeldListedPaths(); }
    void TearDown() override { ForgetHeldListedPaths(); }
};

TEST_F(HeldPaths, PathsNotedBeforeTheFirstLookAreFoundOnceEach) {
    const std::vector<std::string> loaded = {"/a/one", "/a/two", "/a/one", "/a/One", ""};
    for (const std::string& path : loaded) {
        NoteHeldListedPath(path);
    }
    for (const std::string& path : loaded) {
        EXPECT_TRUE(SetHoldsPath(HeldListedPaths, path)) << path;
    }
    EXPECT_FALSE(SetHoldsPath(HeldListedPaths, "/a/on"));
    EXPECT_FALSE(SetHoldsPath(HeldListedPaths, "/a/one/"));
}

TEST_F(HeldPaths, NotingTheListAgainKeepsOneCopyOfEachPath) {
    for (int path = 0; path < 1000; ++path) {
        NoteHeldListedPath("/home/ann/file-" + std::to_string(path));
    }
    std::vector<std::string> written;
    for (int path = 0; path < 1001; ++path) {
        written.push_back("/home/ann/file-" + std::to_string(path));
    }
    const std::vector<std::string_view> views(written.begin(), written.end());
    NoteHeldListedPaths(views);
    const std::size_t bytes = HeldListedPaths.text.size();
    NoteHeldListedPaths(views);
    NoteHeldListedPath("/home/ann/file-7");
    EXPECT_EQ(HeldListedPaths.text.size(), bytes);
    EXPECT_EQ(HeldListedPaths.starts.size(), 1001u);
    EXPECT_TRUE(SetHoldsPath(HeldListedPaths, "/home/ann/file-1000"));
    NoteHeldListedPath("/home/ann/new");
    EXPECT_TRUE(SetHoldsPath(HeldListedPaths, "/home/ann/new"));
}

}  // namespace
