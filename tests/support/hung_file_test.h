// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test with a file on the project's slow file system that does not answer: the file, in a
// folder of its own away from the watched one (the kernel may hold every look-up in a folder
// while one in it is held), a watched document in a directory of the test's own, and a probe
// that tells whether a wait on the file ended by its deadline with the window system answered
// meanwhile. The held request is let go, and waited for, at the end. Also the text that a path
// which does not answer is reported with.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/test_seam.h"
#include "platform/types.h"
#include "tests/support/program_session.h"
#include "tests/support/slow_mount.h"
#include "tests/support/test_files.h"

class HungFileTest : public testing::Test {
  protected:
    /// A test whose own files lie in a new directory named directoryName, and whose hung file
    /// is hungName under the mount ("folder/name").
    HungFileTest(const char* directoryName, const char* hungName);

    /// Skips the test when the slow file system cannot be mounted; otherwise writes the hung
    /// file (executable, so it can stand for a program) and hangs it, sets the recorder's log
    /// and writes document_ ("report.txt").
    void SetUp() override;
    /// Ends the session, lets the hung file answer and waits until no request is out.
    void TearDown() override;

    /// An answer given inside the box, which notes in heldWhileBoxOpen_ whether the look-up was
    /// still held then: the wait ended by its deadline, not by an answer.
    MessageBoxAnswer AnswerNoting(int answer);
    /// Clears ranWhileWaiting_ and posts a call to Qt's queue that posts itself again until a
    /// box opens: it runs only when something lets the queue run, which a bounded wait does
    /// while it answers the window system. It sets ranWhileWaiting_ when it ran while the
    /// look-up was held and no box was open yet.
    void PostProbe();

    /// The hung file's path under the mount.
    std::string HungPath() const;

    TemporaryDirectory files_;
    SlowMount mount_;
    std::string document_;
    std::unique_ptr<ProgramSession> session_;
    bool ranWhileWaiting_ = false;
    std::vector<bool> heldWhileBoxOpen_;

  private:
    void ProbeTheWait();

    std::string hungName_;
};

/// The report of a path that does not answer, as the program words it: "The path " + path +
/// " does not answer: the disk or server it lies on may be busy or gone."
std::string DoesNotAnswerText(const std::string& path);
