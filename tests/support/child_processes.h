// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a test can see of the processes and descriptors that the program leaves behind.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/test_seam.h"
#include "tests/support/wait_until.h"

/// The states (R, S, Z, ...) of the processes whose parent is this one.
inline std::vector<std::string> ChildStates() {
    const std::string parent = std::to_string(getpid());
    std::vector<std::string> states;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream file(entry.path() / "stat");
        std::string stat;
        if (!std::getline(file, stat)) {
            continue;
        }
        // pid (command) state parent ...: the command may hold blanks and parentheses.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream rest(stat.substr(close + 1));
        std::string state, parentId;
        rest >> state >> parentId;
        if (parentId == parent) {
            states.push_back(state);
        }
    }
    return states;
}

/// Processes whose parent is this one and that have ended without being waited for.
inline int CountZombieChildren() {
    const std::vector<std::string> states = ChildStates();
    return static_cast<int>(std::count(states.begin(), states.end(), "Z"));
}

/// Runs the message loop, as the program does, until done gives true or the timeout has
/// passed; gives done's last answer, with what describe (when given) tells at the end.
inline WaitResult RunLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                               const WaitDescription& describe = {}) {
    return PollUntil(done, timeout, std::chrono::milliseconds(2), describe, [] { RunUntilIdle(); });
}

/// Runs the loop, which reaps ended children, until no child is left or the timeout has
/// passed; gives the zombie children then. A child that still runs is waited for: none is a
/// zombie yet, but it may become one the moment after.
inline int WaitForNoZombies(std::chrono::milliseconds timeout) {
    RunLoopUntil([] { return ChildStates().empty(); }, timeout);
    return CountZombieChildren();
}

/// The number of descriptors this process has open.
inline int CountOpenDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}
