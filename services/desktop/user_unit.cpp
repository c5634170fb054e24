// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/desktop/user_unit.h"

#include <glib.h>
#include <sys/wait.h>

#include <vector>

namespace {

// The exit code of systemctl --user with the two words, or -1 with the problem when it could
// not be run.
int RunSystemctl(const char* verb, const std::string& unit, bool quiet, std::string& problem) {
    std::vector<const char*> arguments = {"systemctl", "--user", verb};
    if (quiet) {
        arguments.push_back("--quiet");
    }
    // The list only borrows the characters of unit; that is enough, as g_spawn_sync returns after
    // the child has ended.
    arguments.push_back(unit.c_str());
    arguments.push_back(nullptr);
    int status = 0;
    GError* error = nullptr;
    // Only standard output is dropped; what systemctl writes to standard error goes where this
    // program's own does.
    const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL);
    if (!g_spawn_sync(nullptr, const_cast<char**>(arguments.data()), nullptr, flags, nullptr,
                      nullptr, nullptr, nullptr, &status, &error)) {
        problem = error->message;
        g_error_free(error);
        return -1;
    }
    // status is a wait status, not yet the exit code: an exit with 3 arrives as 768 on Linux, and
    // WEXITSTATUS makes it 3 again.
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    problem = "systemctl ended by a signal";
    return -1;
}

}  // namespace

bool UserUnitIsActive(const std::string& unit) {
    std::string problem;
    return RunSystemctl("is-active", unit, true, problem) == 0;
}

std::string StartUserUnit(const std::string& unit) {
    std::string problem;
    const int code = RunSystemctl("start", unit, false, problem);
    if (code == 0) {
        return "";
    }
    // Above 0, systemctl ran and reported a failure; at -1 there is no exit code and problem holds
    // the reason.
    if (code > 0) {
        return "systemctl --user start " + unit + " ended with " + std::to_string(code);
    }
    return "systemctl --user start " + unit + ": " + problem;
}
