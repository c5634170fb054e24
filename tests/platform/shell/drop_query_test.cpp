/*
 * Checks how a drop handle is queried and released, without any window. A handle is made from a
 * list of paths, asked for its count, then for each length and path, and finished. After that it
 * answers zero and no longer counts as open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/drop_handles.h"
#include "platform/shell/shell.h"
#include "platform/testing/test_seam_dialogs.h"

namespace {

// As an index, this value asks for the number of files instead of a path.
constexpr UINT kCount = 0xFFFF;

TEST(DropQuery, CountLengthsAndPathsInTheDropsOrder) {
    const std::vector<std::string> paths = {"/tmp/z.txt", "/tmp/My Notes.txt", "/tmp/\xC3\xA4.txt"};
    const HDROP drop = MakeDropHandle(paths);
    ASSERT_EQ(DragQueryFile(drop, kCount, nullptr, 0), 3);
    for (UINT i = 0; i < 3; ++i) {
        const UINT length = DragQueryFile(drop, i, nullptr, 0);
        EXPECT_EQ(length, paths[i].size());
        // The length leaves out the closing null, so the buffer needs one byte more. The '#'
        // filling makes a null that was not written show up in the comparison.
        std::vector<char> buffer(length + 1, '#');
        EXPECT_EQ(DragQueryFile(drop, i, buffer.data(), length + 1), length);
        EXPECT_EQ(std::string(buffer.data()), paths[i]);
    }
    EXPECT_EQ(DragQueryFile(drop, 3, nullptr, 0), 0);
    DragFinish(drop);
    EXPECT_EQ(DragQueryFile(drop, kCount, nullptr, 0), 0);
}

TEST(DropQuery, ASmallBufferCutsBetweenCharacters) {
    const HDROP drop = MakeDropHandle({"/\xC3\xA4"});
    char buffer[3];
    // Three bytes hold two of text and the null. The slash and half of the two-byte letter would
    // fit, but the cut goes back to the whole character, so 1 is returned.
    EXPECT_EQ(DragQueryFile(drop, 0, buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "/");
    DragFinish(drop);
}

TEST(DropQuery, FinishedHandlesAreReleased) {
    const std::size_t before = OpenDropHandles();
    const HDROP first = MakeDropHandle({"/a"});
    const HDROP second = MakeDropHandle({"/b"});
    EXPECT_NE(first, second);
    EXPECT_EQ(OpenDropHandles(), before + 2);
    DragFinish(first);
    DragFinish(second);
    EXPECT_EQ(OpenDropHandles(), before);
}

}  // namespace
