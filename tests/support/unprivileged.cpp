// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// Runs the current test a second time as another user and reports whether it passed there. The
// running binary is copied into a fresh folder under /tmp, started through setpriv with a filter
// that names just this test, and judged by its exit code. The copy has to outlive the child, so it
// is removed after the wait.
extern char** environ;

namespace {

constexpr const char* kNobodyId = "65534";

// Works only while a test is running: gtest gives no test info outside one.
std::string CurrentTestName() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "." + test->name();
}

// A copy of this program in a folder that every user may enter: the build folder may lie
// where "nobody" cannot reach.
std::filesystem::path CopyOfThisProgram() {
    char pattern[] = "/tmp/ondrel-unprivileged-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr) {
        return {};
    }
    // mkdtemp creates the folder with mode 0700, which would keep the other user out.
    chmod(folder, 0755);
    const std::filesystem::path copy = std::filesystem::path(folder) / "ondrel_tests";
    std::error_code error;
    std::filesystem::copy_file("/proc/self/exe", copy, error);
    if (error) {
        return {};
    }
    chmod(copy.c_str(), 0755);
    return copy;
}

// Gives the child's exit code, or -1 when it cannot be started or waited for or a signal ended it,
// so 0 means a normal, successful exit.
int RunAndWait(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool RunningAsRoot() {
    return geteuid() == 0;
}

bool PassesAsUnprivilegedUser() {
    const std::filesystem::path copy = CopyOfThisProgram();
    if (copy.empty()) {
        ADD_FAILURE() << "cannot copy the test program for the unprivileged user";
        return false;
    }
    const int code = RunAndWait({"setpriv", std::string("--reuid=") + kNobodyId,
                                 std::string("--regid=") + kNobodyId, "--clear-groups", "--",
                                 copy.string(), "--gtest_filter=" + CurrentTestName()});
    std::error_code ignored;
    std::filesystem::remove_all(copy.parent_path(), ignored);
    return code == 0;
}
