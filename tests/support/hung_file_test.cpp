// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/hung_file_test.h"

#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/testing/test_seam.h"
#include "tests/support/recorder_log.h"

namespace {

// Sets up a file whose look-ups hang, and records what happens while the program waits on it.
// SetUp writes the file and hangs it, AnswerNoting samples the hold when a box is answered, and
// the probe samples it from Qt's queue before a box opens. TearDown ends the session before it
// releases the file.
const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);

}  // namespace

HungFileTest::HungFileTest(const char* directoryName, const char* hungName)
    : files_(directoryName),
      mount_(ONDREL_SLOW_FS_PATH, std::chrono::microseconds{0}),
      hungName_(hungName) {}

void HungFileTest::SetUp() {
    if (!mount_.Mounted()) {
        GTEST_SKIP() << mount_.Failure();
    }
    SetRecorderLog(files_.PathOf("recorder.log"));
    const std::string backing = mount_.BackingPath(hungName_);
    std::filesystem::create_directories(std::filesystem::path(backing).parent_path());
    std::ofstream(backing) << "data\n";
    std::filesystem::permissions(backing, std::filesystem::perms::owner_all);
    mount_.Hang(hungName_);
    document_ = MakeFileAt(files_, "report.txt", kSaved);
}

void HungFileTest::TearDown() {
    session_.reset();
    // TearDown also runs after a skipped SetUp, when there is no mount to release anything on.
    if (mount_.Mounted()) {
        mount_.Release(hungName_);
        EXPECT_TRUE(WaitUntilNoRequestIsOut());
    }
}

MessageBoxAnswer HungFileTest::AnswerNoting(int answer) {
    return {answer, [this] { heldWhileBoxOpen_.push_back(mount_.Holding(hungName_)); }};
}

void HungFileTest::ProbeTheWait() {
    // An open box ends the probing with the flag still false: the queue did not run during the
    // hold.
    if (MessageBoxIsOpen()) {
        return;
    }
    if (mount_.Holding(hungName_)) {
        ranWhileWaiting_ = true;
        return;
    }
    // Nothing is held yet, so the probe queues itself again and looks on the next turn.
    QTimer::singleShot(0, [this] { ProbeTheWait(); });
}

void HungFileTest::PostProbe() {
    ranWhileWaiting_ = false;
    QTimer::singleShot(0, [this] { ProbeTheWait(); });
}

std::string HungFileTest::HungPath() const {
    return mount_.MountPath(hungName_);
}

// Held here word for word rather than taken from the program, so that a change of the
// program's wording fails the tests.
std::string DoesNotAnswerText(const std::string& path) {
    return "The path " + path +
           " does not answer: the disk or server it lies on may be busy or gone.";
}
