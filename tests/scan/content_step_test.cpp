// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/content_step.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace {

// Tests, with made-up digests and no files, the choice between launching and staying quiet, and
// the note that explains an unread file. DigestOf builds digests that differ only in their first
// byte, and Read wraps one as a successful reading to set against the held digest.
ContentDigest DigestOf(std::uint8_t first) {
    ContentDigest digest{};
    digest[0] = first;
    return digest;
}

DigestReading Read(std::uint8_t first) {
    return {DigestAnswer::kRead, 0, DigestOf(first)};
}

TEST(DecideContentStep, Table) {
    struct Case {
        bool contentOnly;
        bool held;  // the entry holds DigestOf(1)
        DigestReading reading;
        ContentStep step;
    };
    using S = ContentStep;
    // Failed readings carry a zero digest that means nothing; the answer alone has to decide,
    // whether or not a digest is held.
    const DigestReading denied{DigestAnswer::kNotRead, EACCES, {}};
    const DigestReading late{DigestAnswer::kNotInTime, 0, {}};
    const std::vector<Case> cases = {
        // Off: launched as ever, whatever was read or held.
        {false, false, DigestReading{}, S::kLaunch},
        {false, true, Read(1), S::kLaunch},
        {false, true, denied, S::kLaunch},
        // On: the same content stays quiet; another, or none known, launches.
        {true, true, Read(1), S::kStayQuiet},
        {true, true, Read(2), S::kLaunchNewContent},
        {true, false, Read(1), S::kLaunchNewContent},
        // A read that failed or came too late is a change.
        {true, true, denied, S::kLaunchUnread},
        {true, false, denied, S::kLaunchUnread},
        {true, true, late, S::kLaunchUnread},
    };
    const ContentDigest held = DigestOf(1);
    for (const Case& c : cases) {
        // A null pointer stands for no known content. With the switch on and DigestOf(1) held,
        // Read(1) stays quiet and Read(2) launches; with null, even Read(1) launches.
        EXPECT_EQ(DecideContentStep(c.contentOnly, c.held ? &held : nullptr, c.reading), c.step)
            << "on " << c.contentOnly << ", held " << c.held << ", answer "
            << static_cast<int>(c.reading.answer) << ", first byte "
            << static_cast<int>(c.reading.digest[0]);
    }
}

TEST(UnreadContentNote, SaysWhy) {
    EXPECT_EQ(UnreadContentNote({DigestAnswer::kNotRead, EACCES, {}}, 2000),
              "content not read: Permission denied");
    EXPECT_EQ(UnreadContentNote({DigestAnswer::kNotRead, ENOENT, {}}, 2000),
              "content not read: No such file or directory");
    // The limit is passed in milliseconds and shown in seconds, 2000 as "2 s"; the notes for
    // failed reads give the system's error text instead.
    EXPECT_EQ(UnreadContentNote({DigestAnswer::kNotInTime, 0, {}}, 2000),
              "content not read within 2 s");
    EXPECT_EQ(UnreadContentNote(Read(1), 2000), "");
}

}  // namespace
