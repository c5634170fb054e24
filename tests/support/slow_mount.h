// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The slow file system mounted for one test or benchmark: a backing directory that the caller
// fills and changes, its mirror under a mount point that answers each request after a fixed
// delay, and a hang switch per file. Unmounted (lazily, so a held request cannot stop it) and
// removed at the end. The kernel may hold every look-up in a folder while one in it is held,
// so a file to be hung wants a folder of its own.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/testing/record_printing.h"
#include "services/watching/batch_stat.h"
#include "tests/support/wait_until.h"

extern char** environ;

/// Waits, up to 10 s, until every request that a batch left out has come back; true when all
/// have, else false with the number still out.
inline WaitResult WaitUntilNoRequestIsOut() {
    return PollUntil([] { return RequestsStillOut() == 0; }, std::chrono::seconds(10),
                     std::chrono::milliseconds(2),
                     [] { return std::to_string(RequestsStillOut()) + " requests still out"; });
}

class SlowMount {
  public:
    /// Mounts a mirror of a new, empty backing directory whose requests each take delay.
    /// Mounted() says whether it worked, and Failure() why not.
    SlowMount(const char* slowFsProgram, std::chrono::microseconds delay) {
        root_ = MakeRoot();
        std::filesystem::create_directories(BackingPath(""));
        std::filesystem::create_directories(MountPath(""));
        std::filesystem::create_directories(ControlPath(""));
        Start(slowFsProgram, delay);
    }
    ~SlowMount() {
        ReleaseAll();
        if (server_ > 0) {
            Unmount();
            kill(server_, SIGTERM);
            int status = 0;
            waitpid(server_, &status, 0);
        }
        std::error_code ignored;
        if (!IsMounted()) {
            std::filesystem::remove_all(root_, ignored);
        }
    }
    SlowMount(const SlowMount&) = delete;
    SlowMount& operator=(const SlowMount&) = delete;

    bool Mounted() const { return failure_.empty(); }
    /// Why the file system could not be mounted; empty when it is.
    const std::string& Failure() const { return failure_; }

    /// The path of name in the backing directory, which the caller writes and changes.
    std::string BackingPath(std::string_view name) const {
        return root_ + "/backing/" + std::string(name);
    }
    /// The path of name under the mount point, which answers slowly.
    std::string MountPath(std::string_view name) const {
        return root_ + "/mount/" + std::string(name);
    }

    /// From now on every request for name (a path under the mount point, without the leading
    /// '/') is held until Release(name).
    void Hang(std::string_view name) const { std::ofstream(MarkerPath(name, ".hang")).flush(); }
    void Release(std::string_view name) const {
        std::error_code ignored;
        std::filesystem::remove(MarkerPath(name, ".hang"), ignored);
    }
    /// Whether a request for name is being held right now.
    bool Holding(std::string_view name) const {
        return std::filesystem::exists(MarkerPath(name, ".held"));
    }
    /// The names whose requests are held right now, and those hung (held when asked for), in
    /// byte order.
    std::vector<std::string> HeldNames() const { return MarkedNames(".held"); }
    std::vector<std::string> HungNames() const { return MarkedNames(".hang"); }
    /// Waits, up to the deadline, until a request for name is being held; true when one is,
    /// else false with the names held and hung then.
    WaitResult WaitUntilHolding(std::string_view name, std::chrono::milliseconds deadline =
                                                           std::chrono::seconds(10)) const {
        return PollUntil([this, name] { return Holding(name); }, deadline,
                         std::chrono::milliseconds(2),
                         [this] {
                             std::ostringstream seen;
                             seen << "held ";
                             PrintQuotedTexts(HeldNames(), &seen);
                             seen << ", hung ";
                             PrintQuotedTexts(HungNames(), &seen);
                             return seen.str();
                         });
    }

  private:
    static std::string MakeRoot() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ondrel-slow-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp(" + pattern + ") failed");
        }
        return pattern;
    }
    std::string ControlPath(std::string_view name) const {
        return root_ + "/control/" + std::string(name);
    }
    // The names of the markers with that suffix, '/' for their '%' again, in byte order.
    std::vector<std::string> MarkedNames(std::string_view suffix) const {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(ControlPath(""), ignored)) {
            std::string marker = entry.path().filename().string();
            if (marker.size() <= suffix.size() ||
                marker.compare(marker.size() - suffix.size(), suffix.size(), suffix) != 0) {
                continue;
            }
            marker.resize(marker.size() - suffix.size());
            std::replace(marker.begin(), marker.end(), '%', '/');
            names.push_back(marker);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string MarkerPath(std::string_view name, std::string_view suffix) const {
        std::string marker(name);
        for (char& letter : marker) {
            if (letter == '/') {
                letter = '%';
            }
        }
        return ControlPath(marker + std::string(suffix));
    }

    // Whether the mount point is a mount of its own, as /proc/self/mountinfo lists it.
    bool IsMounted() const {
        std::ifstream table("/proc/self/mountinfo");
        const std::string mountPoint = root_ + "/mount";
        std::string line;
        while (std::getline(table, line)) {
            if (line.find(" " + mountPoint + " ") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    void Start(const char* program, std::chrono::microseconds delay) {
        if (access("/dev/fuse", R_OK | W_OK) != 0) {
            failure_ = "/dev/fuse cannot be opened: FUSE is not available here";
            return;
        }
        const std::string backing = BackingPath(""), mount = MountPath(""),
                          control = ControlPath("");
        const std::string delayText = std::to_string(delay.count());
        char* const arguments[] = {
            const_cast<char*>(program),           const_cast<char*>(backing.c_str()),
            const_cast<char*>(mount.c_str()),     const_cast<char*>(control.c_str()),
            const_cast<char*>(delayText.c_str()), nullptr};
        if (posix_spawn(&server_, program, nullptr, nullptr, arguments, environ) != 0) {
            server_ = 0;
            failure_ = std::string("posix_spawn(") + program + ") failed";
            return;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!IsMounted()) {
            int status = 0;
            if (waitpid(server_, &status, WNOHANG) == server_) {
                server_ = 0;
                failure_ = "the slow file system could not be mounted (FUSE refused it here)";
                return;
            }
            if (std::chrono::steady_clock::now() > end) {
                failure_ = "the slow file system did not mount within 10 s";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void ReleaseAll() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(ControlPath(""), ignored)) {
            if (entry.path().extension() == ".hang") {
                std::filesystem::remove(entry.path(), ignored);
            }
        }
    }

    // Lazily, so that a request still held in the kernel cannot keep the mount busy.
    void Unmount() const {
        const std::string mount = root_ + "/mount";
        char* const arguments[] = {const_cast<char*>("fusermount3"), const_cast<char*>("-uz"),
                                   const_cast<char*>(mount.c_str()), nullptr};
        pid_t unmounter = 0;
        if (posix_spawnp(&unmounter, "fusermount3", nullptr, nullptr, arguments, environ) == 0) {
            int status = 0;
            waitpid(unmounter, &status, 0);
        }
    }

    std::string root_;
    std::string failure_;
    pid_t server_ = 0;
};
