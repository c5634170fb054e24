// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The world of the shell service tests: the test desktop (documents *.txt open with the
// recorder), a scratch directory with programs, scripts and documents, a recorder log of the
// test's own, and a PATH that holds one more directory. Current directory and PATH are put
// back afterwards.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_files.h"

class ShellWorld : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// An executable shell script at name in the scratch directory; gives its path.
    std::string WriteScript(const std::string& name, const std::string& body = "exit 0\n") const;
    /// A link at name in the scratch directory to the recorder program; gives its path.
    std::string LinkRecorder(const std::string& name) const;
    /// Makes the scratch directory name the current one (put back by TearDown).
    void EnterDirectory(const std::string& name) const;

    TemporaryDirectory scratch_{"ondrel-shell"};
    std::string log_;            // the recorder's log for this test
    std::string pathDirectory_;  // the directory put at the front of PATH

  private:
    std::string savedDirectory_;
    std::string savedPath_;
};
