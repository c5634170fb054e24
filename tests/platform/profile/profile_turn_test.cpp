// SPDX-License-Identifier: GPL-3.0-or-later
// How often the engine looks at the file on disk: once a turn of the loop or of a load, and at
// every call outside any turn.

#include "platform/profile/profile_turn.h"
#include "tests/support/profile_fixture.h"

namespace {

// Tells fresh looks at the file from remembered ones by replacing ondrel.ini between reads and, in
// several tests, checking ProfileReadCount as well. The scope objects mark a load or a message
// turn from construction to destruction, so the inner braces in the tests decide when a turn ends.
// Every test starts from a file holding k=old.
class ProfileTurnTest : public ProfileTest {
  public:
    void SetUp() override {
        ProfileTest::SetUp();
        WriteFile("[S]\nk=old\n");
    }
};

TEST_F(ProfileTurnTest, OutsideAnyTurnEveryCallSeesAnotherWriter) {
    EXPECT_EQ(Read("S", "k"), "old");
    ReplaceFile("[S]\nk=new\n");
    EXPECT_EQ(Read("S", "k"), "new");
    EXPECT_EQ(ProfileReadCount("ondrel.ini"), 2u);
}

TEST_F(ProfileTurnTest, ALoadLooksOnceAndTheNextCallAfterItLooksAgain) {
    {
        ProfileLoadScope load;
        EXPECT_EQ(Read("S", "k"), "old");
        ReplaceFile("[S]\nk=new\n");
        // Within the load the file is not looked at again.
        EXPECT_EQ(Read("S", "k"), "old");
        // The value alone would not show a second look that was then ignored; the count does.
        EXPECT_EQ(ProfileReadCount("ondrel.ini"), 1u);
    }
    EXPECT_EQ(Read("S", "k"), "new");
    EXPECT_EQ(ProfileReadCount("ondrel.ini"), 2u);
}

TEST_F(ProfileTurnTest, EachMessageTurnLooksOnce) {
    EXPECT_EQ(Read("S", "k"), "old");
    // The read above, outside any turn, accounts for this one; the three turns then bring the
    // count to 2, 3 and 4.
    unsigned long reads = 1;
    for (const char* value : {"one", "two", "three"}) {
        MessageTurnScope turn;
        ReplaceFile(std::string("[S]\nk=") + value + "\n");
        EXPECT_EQ(Read("S", "k"), value);
        ReplaceFile("[S]\nk=later\n");
        EXPECT_EQ(Read("S", "k"), value);
        EXPECT_EQ(ProfileReadCount("ondrel.ini"), ++reads);
    }
}

TEST_F(ProfileTurnTest, AMessageTurnGoesOnFreshAfterANestedOne) {
    MessageTurnScope outer;
    // Makes the outer turn take its look now, so the last read proves that this look is not reused
    // once the nested turn has ended.
    EXPECT_EQ(Read("S", "k"), "old");
    {
        MessageTurnScope nested;
        ReplaceFile("[S]\nk=nested\n");
        EXPECT_EQ(Read("S", "k"), "nested");
    }
    ReplaceFile("[S]\nk=after\n");
    EXPECT_EQ(Read("S", "k"), "after");
}

TEST_F(ProfileTurnTest, WritesWithinATurnAreReadBackAndKeepAnotherWritersKeys) {
    {
        MessageTurnScope turn;
        EXPECT_TRUE(WritePrivateProfileString("S", "mine", "1", "ondrel.ini"));
        EXPECT_EQ(Read("S", "mine"), "1");
    }
    // This file has no key mine, so the next turn can find it only if the write is still pending
    // and is laid over the new contents.
    ReplaceFile("[S]\nk=old\ntheirs=2\n");
    {
        MessageTurnScope turn;
        EXPECT_EQ(Read("S", "theirs"), "2");
        EXPECT_EQ(Read("S", "mine"), "1");
    }
    EXPECT_TRUE(Flush());
    EXPECT_EQ(ReadFile(), "[S]\nk=old\ntheirs=2\nmine=1\n");
}

}  // namespace
