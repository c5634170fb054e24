// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The world of the launch record tests: the shell world, and a state directory of the test's
// own (XDG_STATE_HOME), where the launch history and the output files go.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "services/launches/launch_records.h"
#include "tests/support/child_processes.h"
#include "tests/support/program_launch_printer.h"
#include "tests/support/shell_world.h"

class LaunchWorld : public ShellWorld {
  protected:
    void SetUp() override {
        ShellWorld::SetUp();
        const char* saved = std::getenv("XDG_STATE_HOME");
        savedStateHome_ = saved != nullptr ? saved : "";
        stateHome_ = scratch_.MakeDirectory("state");
        setenv("XDG_STATE_HOME", stateHome_.c_str(), 1);
    }
    void TearDown() override {
        setenv("XDG_STATE_HOME", savedStateHome_.c_str(), 1);
        ShellWorld::TearDown();
    }

    /// The launch history's text ("" when there is none).
    std::string HistoryText() const { return ReadWhole(stateHome_ + "/ondrel/launches.log"); }

    static std::string ReadWhole(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    /// Runs the loop until the record with that id has ended (or is gone); false on timeout,
    /// with the record as it stood then.
    static WaitResult WaitForEnd(std::uint64_t id,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        return RunLoopUntil(
            [id] {
                const ProgramLaunch* launch = LaunchRecordById(id);
                return launch == nullptr || launch->outcome != LaunchOutcome::Running;
            },
            timeout, [id] { return DescribeLaunch(id); });
    }

    /// The record with that id as a failure message shows it, or that there is none.
    static std::string DescribeLaunch(std::uint64_t id) {
        const ProgramLaunch* launch = LaunchRecordById(id);
        return launch == nullptr ? "no record of launch " + std::to_string(id)
                                 : "launch " + ::testing::PrintToString(*launch);
    }

    /// The id of the newest record (0 when there is none).
    static std::uint64_t NewestId() {
        const std::vector<ProgramLaunch> records = LaunchRecordsNewestFirst();
        return records.empty() ? 0 : records.front().id;
    }

    std::string stateHome_;

  private:
    std::string savedStateHome_;
};
