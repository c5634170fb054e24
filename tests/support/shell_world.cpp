// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/shell_world.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/recorder_log.h"
#include "tests/support/test_desktop.h"

// Gives each test the shared desktop, a recorder log of its own and a PATH with one more directory
// in front. SetUp saves PATH and the current directory before a test can change them, and TearDown
// puts both back.
void ShellWorld::SetUp() {
    UseTestDesktop();
    log_ = scratch_.PathOf("recorder.log");
    SetRecorderLog(log_);
    savedDirectory_ = std::filesystem::current_path().string();
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    pathDirectory_ = scratch_.MakeDirectory("path-bin");
    setenv("PATH", (pathDirectory_ + ":" + savedPath_).c_str(), 1);
}

void ShellWorld::TearDown() {
    setenv("PATH", savedPath_.c_str(), 1);
    // Leaves the scratch directory before scratch_ is destroyed, which happens only after
    // TearDown.
    std::filesystem::current_path(savedDirectory_);
}

std::string ShellWorld::WriteScript(const std::string& name, const std::string& body) const {
    return scratch_.WriteFile(name, "#!/bin/sh\n" + body, 0755);
}

std::string ShellWorld::LinkRecorder(const std::string& name) const {
    const std::string link = scratch_.PathOf(name);
    // For the name "a/b" this makes a first, since create_symlink makes no parent directories.
    std::filesystem::create_directories(std::filesystem::path(link).parent_path());
    std::filesystem::create_symlink(RecorderProgram(), link);
    return link;
}

void ShellWorld::EnterDirectory(const std::string& name) const {
    std::filesystem::current_path(scratch_.PathOf(name));
}
