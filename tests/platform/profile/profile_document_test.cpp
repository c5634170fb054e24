// SPDX-License-Identifier: GPL-3.0-or-later
// The document's sections share one array of lines: a section that is not the last one grows by
// moving to the end of it, and the file it writes keeps every line in its place.

#include <gtest/gtest.h>

#include <string>

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_parse.h"

namespace {

// Edits parsed profiles in memory and compares both the serialised text and the values found by
// key. The tests make sections grow while others follow them, then change, remove and look up keys
// to see that no line was lost or misplaced. This helper tells a section that is not there from a
// key that is not there, and copies the value out of the document's text.
std::string ValueOf(ProfileDocument& document, std::string_view section, std::string_view key) {
    const std::uint32_t id = FindProfileSection(document, section);
    if (id == NoId) {
        return "<no section>";
    }
    const ProfileLine* line = FindProfileKey(document, id, key);
    return line == nullptr ? "<missing>" : std::string(SpanText(document, line->value));
}

TEST(ProfileDocument, SectionsThatGrowInTurnKeepTheirLinesInPlace) {
    ProfileDocument document = ParseProfile("; top\n[A]\n  a0 = x  \n; about A\n[B]\nb0=y\n[C]\n");
    std::string expectedA = "[A]\n  a0 = x  \n";
    std::string expectedB = "[B]\nb0=y\n";
    for (int key = 1; key <= 20; ++key) {
        const std::string number = std::to_string(key);
        // Adding to A and B in turn makes each grow while it is not the last section. New keys go
        // after the section's last key, ahead of the "; about A" comment that follows it.
        EXPECT_TRUE(SetProfileKey(document, "A", "a" + number, number));
        EXPECT_TRUE(SetProfileKey(document, "B", "b" + number, number));
        expectedA += "a" + number + "=" + number + "\n";
        expectedB += "b" + number + "=" + number + "\n";
    }
    EXPECT_TRUE(SetProfileKey(document, "A", "A0", "changed"));
    EXPECT_TRUE(RemoveProfileKey(document, "B", "b7"));
    // The key is found as "A0" but keeps its spelling "a0"; the whole line of 10 characters, with
    // its spaces, is written anew.
    expectedA.replace(expectedA.find("  a0 = x  "), 10, "a0=changed");
    expectedB.erase(expectedB.find("b7=7\n"), 5);
    EXPECT_EQ(SerialiseProfile(document),
              "; top\n" + expectedA + "; about A\n" + expectedB + "[C]\n");
    for (int key = 1; key <= 20; ++key) {
        const std::string number = std::to_string(key);
        EXPECT_EQ(ValueOf(document, "A", "A" + number), number);
        EXPECT_EQ(ValueOf(document, "B", "b" + number), key == 7 ? "<missing>" : number);
    }
    EXPECT_EQ(ValueOf(document, "A", "a0"), "changed");
}

TEST(ProfileDocument, ARemovedSectionThatGrewKeepsOnlyItsComments) {
    ProfileDocument document = ParseProfile("[A]\n;one\nk=v\n[B]\n");
    for (int key = 0; key < 12; ++key) {
        SetProfileKey(document, "A", "n" + std::to_string(key), "v");
    }
    EXPECT_TRUE(RemoveProfileSection(document, "A"));
    EXPECT_TRUE(SetProfileKey(document, "A", "again", "1"));
    // The comment keeps its place at the top, and the new [A] is appended after [B] because no
    // section of that name was left to reuse.
    EXPECT_EQ(SerialiseProfile(document), ";one\n[B]\n[A]\nagain=1\n");
    // The new section must not bring back keys of the removed one.
    EXPECT_EQ(ValueOf(document, "A", "n3"), "<missing>");
    const std::string written = SerialiseProfile(document);
    EXPECT_EQ(SerialiseProfile(ParseProfile(written)), written);
}

}  // namespace
