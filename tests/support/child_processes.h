// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a test can see of the processes and descriptors that the program leaves behind.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/testing/test_seam.h"
#include "tests/support/wait_until.h"

/// Processes whose parent is this one and that have ended without being waited for.
inline int CountZombieChildren() {
    const std::string parent = std::to_string(getpid());
    int zombies = 0;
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
        if (state == "Z" && parentId == parent) {
            ++zombies;
        }
    }
    return zombies;
}

/// Runs the message loop, as the program does, until done gives true or the timeout has
/// passed; gives done's last answer, with what describe (when given) tells at the end.
inline WaitResult RunLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                               const WaitDescription& describe = {}) {
    return PollUntil(done, timeout, std::chrono::milliseconds(2), describe, [] { RunUntilIdle(); });
}

/// Runs the loop, which reaps ended children, until no zombie child is left or the timeout
/// has passed; gives the last count.
inline int WaitForNoZombies(std::chrono::milliseconds timeout) {
    RunLoopUntil([] { return CountZombieChildren() == 0; }, timeout);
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
