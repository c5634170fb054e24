// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/drop_handles.h"
#include "platform/shell/shell.h"
#include "platform/testing/test_seam_dialogs.h"

namespace {

// Questions drop handles directly, without a window: each test makes one with MakeDropHandle,
// reads it through DragQueryFile and ends it with DragFinish. One query serves three purposes: the
// index kCount asks for the number of files, a null buffer for a path's length, and a real buffer
// for the path itself. Lengths are in bytes and leave out the terminating zero.
constexpr DWORD kCount = 0xFFFFFFFF;

TEST(DropQuery, CountLengthsAndPathsInTheDropsOrder) {
    const std::vector<std::string> paths = {"/tmp/z.txt", "/tmp/My Notes.txt", "/tmp/\xC3\xA4.txt"};
    const HDROP drop = MakeDropHandle(paths);
    ASSERT_EQ(DragQueryFile(drop, kCount, nullptr, 0), 3);
    for (DWORD i = 0; i < 3; ++i) {
        const DWORD length = DragQueryFile(drop, i, nullptr, 0);
        EXPECT_EQ(length, paths[i].size());
        // Filled with '#' rather than zeros, so the string read back matches only if the query
        // wrote its own terminator.
        std::vector<char> buffer(length + 1, '#');
        EXPECT_EQ(DragQueryFile(drop, i, buffer.data(), length + 1), length);
        EXPECT_EQ(std::string(buffer.data()), paths[i]);
    }
    EXPECT_EQ(DragQueryFile(drop, 3, nullptr, 0), 0);
    DragFinish(drop);
    EXPECT_EQ(DragQueryFile(drop, kCount, nullptr, 0), 0);
}

// Past 16 bits: the count query is no file's index, and every index has its own file.
TEST(DropQuery, ADropOfMoreThan65535FilesIsCountedAndReadWhole) {
    std::vector<std::string> paths;
    for (int i = 0; i < 70000; ++i) {
        paths.push_back("/f/" + std::to_string(i));
    }
    const HDROP drop = MakeDropHandle(paths);
    ASSERT_EQ(DragQueryFile(drop, kCount, nullptr, 0), 70000u);
    // Indices on both sides of the 16-bit edge: 0x10000 cut to 16 bits would give file 0, "/f/0",
    // instead of "/f/65536".
    for (const DWORD index : {0u, 0xFFFEu, 0xFFFFu, 0x10000u, 69999u}) {
        char buffer[16] = {};
        DragQueryFile(drop, index, buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer), paths[index]) << index;
    }
    EXPECT_EQ(DragQueryFile(drop, 70000, nullptr, 0), 0u);
    DragFinish(drop);
}

TEST(DropQuery, ASmallBufferCutsBetweenCharacters) {
    const HDROP drop = MakeDropHandle({"/\xC3\xA4"});
    // Room for two bytes and the zero. The second character takes two bytes, so half of it would
    // fit after "/"; it is dropped whole and the length is 1.
    char buffer[3];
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
