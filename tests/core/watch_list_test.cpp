// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_field.h"
#include "core/watch_list.h"
#include "tests/support/watch_list_support.h"

namespace {

using Rows = std::vector<WatchEntry*>;

// The list of one test, built the way the program builds it: every act of adding makes one
// group of new entries, appended in order, and links it in at the head.
class WatchListScenario : public testing::Test {
  protected:
    // The tests share the global WatchList and expect it to start empty, so the list is released
    // here, which also happens when a failed ASSERT leaves a test body early.
    ~WatchListScenario() override { ReleaseWatchList(); }

    // A drop of several files, or Add File with one.
    Rows Add(const std::vector<std::string>& names) {
        auto* group = new WatchGroup;
        Rows added;
        // The tail holds the address of the pointer that takes the next entry: first the group's
        // firstEntry, then the nextEntry of the entry just added. The first name therefore needs
        // no case of its own, and rows keep the order of the names.
        WatchEntry** tail = &group->firstEntry;
        for (const std::string& name : names) {
            auto* entry = new WatchEntry;
            EXPECT_TRUE(InitEntry(*entry, "/watched/" + name));
            *tail = entry;
            tail = &entry->nextEntry;
            added.push_back(entry);
        }
        // The filled group goes in front of the older ones, so the newest drop takes row 0 and
        // pushes older entries down. Adding three names above one old entry moves that entry from
        // row 0 to row 3.
        group->nextGroup = WatchList;
        WatchList = group;
        return added;
    }

    static std::string Describe(const Rows& rows) {
        std::string text;
        for (const WatchEntry* entry : rows) {
            text += std::string(FieldText(entry->watchedPath)) + " ";
        }
        return text;
    }

    // Every row by FindEntryByIndex and by a walk, nothing past the last, no empty group.
    static void ExpectRows(const Rows& expected, const std::string& step) {
        SCOPED_TRACE(step);
        Rows found;
        // The bound on the row ends the loop even if a broken link makes the list run in a circle;
        // the lists built here have six rows at most.
        for (int row = 0; FindEntryByIndex(row) != nullptr && row <= 100; ++row) {
            found.push_back(FindEntryByIndex(row));
        }
        EXPECT_EQ(found, expected)
            << "rows: " << Describe(found) << "\nexpected: " << Describe(expected);
        Rows walked;
        // The walk follows the links without row numbers, so a fault in either way of reading the
        // list shows up as a difference from the expected rows.
        for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
            walked.push_back(walk.entry);
        }
        EXPECT_EQ(walked, expected) << "walked: " << Describe(walked);
        EXPECT_EQ(FindEntryByIndex(-1), nullptr);
        // An emptied list has to be a null head, not a group with nothing in it.
        EXPECT_EQ(WatchList == nullptr, expected.empty());
        for (const WatchGroup* group = WatchList; group != nullptr; group = group->nextGroup) {
            EXPECT_NE(group->firstEntry, nullptr) << "a group without entries is in the list";
        }
    }

    // Entry and row are passed on as a matching pair, which RemoveEntryAt demands. A failed ASSERT
    // leaves just this helper, and the calling test goes on to its next step.
    static void Remove(int row) {
        WatchEntry* entry = FindEntryByIndex(row);
        ASSERT_NE(entry, nullptr) << "row " << row;
        EXPECT_TRUE(RemoveEntryAt(entry, row)) << "row " << row;
    }
};

TEST_F(WatchListScenario, DropThenRemoveFromTheHeadGroupDownToNothing) {
    const Rows old = Add({"old.txt"});
    const Rows d = Add({"d1.txt", "d2.txt", "d3.txt"});
    ExpectRows({d[0], d[1], d[2], old[0]}, "three dropped above the old entry");
    EXPECT_EQ(FindEntryByIndex(3), old[0]);
    EXPECT_EQ(FindEntryByIndex(4), nullptr);

    Remove(1);
    ExpectRows({d[0], d[2], old[0]}, "the middle one of the group removed");
    // Row numbers count the list as it stands now: d1 is still row 0, and d3 has moved up to row
    // 1.
    Remove(0);
    ExpectRows({d[2], old[0]}, "the first of a group with more removed");
    Remove(0);
    ExpectRows({old[0]}, "the only entry of the head group removed: the next group leads");
    Remove(0);
    ExpectRows({}, "the last entry removed");

    // Adding has to work again from the null head that the last removal left.
    const Rows f = Add({"f1.txt", "f2.txt"});
    ExpectRows({f[0], f[1]}, "a later drop starts a new list");
}

TEST_F(WatchListScenario, RemoveFromGroupsBelowTheHead) {
    const Rows old = Add({"old.txt"});
    const Rows d = Add({"d1.txt", "d2.txt", "d3.txt"});
    const Rows e = Add({"e1.txt", "e2.txt"});
    ExpectRows({e[0], e[1], d[0], d[1], d[2], old[0]}, "two drops above one entry");

    // The two entries of the head group take rows 0 and 1, so row 2 is the first entry of the
    // second group.
    Remove(2);
    ExpectRows({e[0], e[1], d[1], d[2], old[0]}, "the first of a group below the head removed");
    Remove(3);
    ExpectRows({e[0], e[1], d[1], old[0]}, "the last of a group below the head removed");
    // The same number means another entry now: with d3 gone, the old entry has moved up from row 4
    // to row 3.
    Remove(3);
    ExpectRows({e[0], e[1], d[1]}, "the only entry of the last group removed");
    Remove(2);
    ExpectRows({e[0], e[1]}, "the only entry of the group after the head removed");
    Remove(1);
    ExpectRows({e[0]}, "the last of the head group removed");
}

TEST_F(WatchListScenario, EntriesWithTheSamePathAreToldApartByIdentity) {
    const Rows first = Add({"same.txt"});
    const Rows middle = Add({"middle.txt"});
    const Rows second = Add({"same.txt"});
    ExpectRows({second[0], middle[0], first[0]}, "the same path in rows 0 and 2");

    // An entry handed in with a row it is not in changes nothing.
    EXPECT_FALSE(RemoveEntryAt(first[0], 0));
    // The rows run from 0 to 2, so row 3 is the first one past the end.
    EXPECT_FALSE(RemoveEntryAt(first[0], 3));
    EXPECT_FALSE(RemoveEntryAt(nullptr, 0));
    ExpectRows({second[0], middle[0], first[0]}, "nothing removed");

    Remove(2);
    // Rows are compared as pointers, so removing the wrong one of the two equal paths would be
    // noticed.
    ExpectRows({second[0], middle[0]}, "row 2 removed, row 0 with the same path stays");
}

}  // namespace
