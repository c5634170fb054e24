// SPDX-License-Identifier: GPL-3.0-or-later
// Profile files shared with other processes and written through failures: two running copies
// keep each other's writes, a kill never leaves a torn file, and a write-out that fails loses
// nothing.

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/profile_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs body in a child process that ends with body's result, without running exit handlers.
pid_t StartChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    return child;
}

// The child's exit status, or -1 (and the child killed) when it does not end in time.
int WaitForChild(pid_t child, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const Clock::time_point deadline = Clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        const timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool WaitForByte(int descriptor, std::chrono::seconds limit) {
    pollfd ready{descriptor, POLLIN, 0};
    char byte = 0;
    return poll(&ready, 1, static_cast<int>(limit.count() * 1000)) == 1 &&
           read(descriptor, &byte, 1) == 1;
}

std::vector<std::string> KeyNames(const char* section, const char* file) {
    std::vector<char> buffer(1 << 16);
    const int length = GetPrivateProfileString(section, nullptr, "", buffer.data(),
                                               static_cast<int>(buffer.size()), file);
    std::vector<std::string> names;
    for (int at = 0; at < length; at += static_cast<int>(names.back().size()) + 1) {
        names.emplace_back(buffer.data() + at);
    }
    return names;
}

TEST_F(ProfileTest, TwoProcessesWritingDifferentKeysKeepBoth) {
    WriteFile("[SHARED]\nstart=1\n");
    constexpr int Writes = 60;
    int startGate[2];
    ASSERT_EQ(pipe(startGate), 0);
    auto writer = [&](const std::string& name) {
        return [&, name] {
            close(startGate[1]);
            char go = 0;
            (void)read(startGate[0], &go, 1);  // both start once the gate closes
            for (int at = 0; at < Writes; ++at) {
                const std::string key = name + std::to_string(at);
                const std::string count = std::to_string(at + 1);
                if (!WritePrivateProfileString("SHARED", key.c_str(), "v", "ondrel.ini") ||
                    !WritePrivateProfileString(name.c_str(), "count", count.c_str(),
                                               "ondrel.ini") ||
                    !Flush()) {
                    return 1;
                }
            }
            return 0;
        };
    };
    const pid_t first = StartChild(writer("a"));
    const pid_t second = StartChild(writer("b"));
    close(startGate[0]);
    close(startGate[1]);
    EXPECT_EQ(WaitForChild(first), 0);
    EXPECT_EQ(WaitForChild(second), 0);

    EXPECT_EQ(Read("SHARED", "start"), "1");
    for (const char* name : {"a", "b"}) {
        EXPECT_EQ(Read(name, "count"), std::to_string(Writes)) << name;
        for (int at = 0; at < Writes; ++at) {
            const std::string key = name + std::to_string(at);
            EXPECT_EQ(Read("SHARED", key.c_str()), "v") << key;
        }
    }
}

constexpr int GenerationKeys = 50;

// The name of key number `key` of the generation section: "k0", "k1", ... Appended rather than
// written as `"k" + std::to_string(key)`, which GCC 12 takes for an overlapping copy once it
// is inlined, and warns about (-Wrestrict) where there is none.
std::string GenerationKey(int key) {
    std::string name = "k";
    name += std::to_string(key);
    return name;
}

// Long values make a file of two megabytes, so that writing it takes a while: a writer that
// wrote the file in place would leave it torn at many of the moments it can be killed.
std::string GenerationValue(const std::string& generation) {
    return generation + " " + std::string(40000, 'x');
}

// Each round rewrites the whole section the way the file list is saved: deleted, then every
// key written again, all with the round's number.
int WriteGenerationsForever(int progress) {
    for (;;) {
        const UINT generation = GetPrivateProfileInt("GEN", "generation", 0, "ondrel.ini") + 1;
        const std::string number = std::to_string(generation);
        const std::string value = GenerationValue(number);
        WritePrivateProfileString("GEN", nullptr, nullptr, "ondrel.ini");
        for (int key = 0; key < GenerationKeys; ++key) {
            WritePrivateProfileString("GEN", GenerationKey(key).c_str(), value.c_str(),
                                      "ondrel.ini");
        }
        WritePrivateProfileString("GEN", "generation", number.c_str(), "ondrel.ini");
        if (!ProfileTest::Flush() || write(progress, "x", 1) != 1) {
            return 1;
        }
    }
}

// The generation a whole file written by WriteGenerationsForever holds, or "" when the bytes
// are anything else (a torn file).
std::string WholeGeneration(const std::string& bytes) {
    const std::size_t last = bytes.rfind("\ngeneration=");
    if (last == std::string::npos || !bytes.ends_with('\n')) {
        return "";
    }
    const std::string generation = bytes.substr(last + 12, bytes.size() - last - 13);
    const std::string value = GenerationValue(generation);
    std::string_view rest(bytes);
    auto take = [&rest](std::string_view line) {
        const bool found = rest.starts_with(line) && rest.substr(line.size()).starts_with('\n');
        rest.remove_prefix(found ? line.size() + 1 : 0);
        return found;
    };
    bool whole = take("[GEN]");
    for (int key = 0; whole && key < GenerationKeys; ++key) {
        whole = take(GenerationKey(key) + "=" + value);
    }
    whole = whole && take("generation=" + generation) && rest.empty();
    return whole ? generation : "";
}

// The seed of the random kill times: ONDREL_TEST_SEED when it is set, so that a failing run can
// be repeated exactly, and a fresh one otherwise. The seed used is printed either way.
unsigned KillTimeSeed() {
    const char* given = std::getenv("ONDREL_TEST_SEED");
    if (given != nullptr && given[0] != '\0') {
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    }
    return std::random_device{}();
}

TEST_F(ProfileTest, KilledWriterLeavesTheOldOrTheNewFile) {
    const unsigned seed = KillTimeSeed();
    std::printf("kill times from seed %u (repeat with ONDREL_TEST_SEED=%u)\n", seed, seed);
    std::fflush(stdout);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    UINT lastGeneration = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t writer = StartChild([&] {
            close(progress[0]);
            return WriteGenerationsForever(progress[1]);
        });
        close(progress[1]);
        const bool started = WaitForByte(progress[0], std::chrono::seconds(30));
        // Until the kill, whoever reads the file finds one whole generation.
        const Clock::time_point killAt =
            Clock::now() + std::chrono::microseconds(delayMicroseconds(random));
        std::string seenWhileWriting = "none";
        while (started && Clock::now() < killAt && !seenWhileWriting.empty()) {
            seenWhileWriting = WholeGeneration(ReadFile());
        }
        kill(writer, SIGKILL);
        EXPECT_EQ(WaitForChild(writer), 128 + SIGKILL);
        close(progress[0]);
        ASSERT_TRUE(started) << "the writer never finished a write-out";
        ASSERT_FALSE(seenWhileWriting.empty()) << "a torn file while the writer ran";

        ASSERT_NE(WholeGeneration(ReadFile()), "") << "a torn file after the kill";
        const std::vector<std::string> keys = KeyNames("GEN", "ondrel.ini");
        ASSERT_EQ(keys.size(), GenerationKeys + 1u);
        const std::string generation = Read("GEN", "generation");
        for (const std::string& key : keys) {
            const std::string expected =
                key == "generation" ? generation : GenerationValue(generation);
            ASSERT_EQ(Read("GEN", key.c_str(), "ondrel.ini", 200000), expected)
                << key << ": keys of two rounds";
        }
        const UINT now = GetPrivateProfileInt("GEN", "generation", 0, "ondrel.ini");
        EXPECT_GE(now, lastGeneration) << "an older file came back";
        lastGeneration = now;
    }
}

// Standard error, caught in a pipe (a pipe, unlike a file, is not held to a file-size limit).
class StandardErrorCapture {
  public:
    StandardErrorCapture() {
        EXPECT_EQ(pipe2(pipe_, O_NONBLOCK), 0);
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(pipe_[1], STDERR_FILENO);
    }

    std::string Finish() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        close(pipe_[1]);
        std::string text;
        char chunk[4096];
        for (ssize_t got; (got = read(pipe_[0], chunk, sizeof chunk)) > 0;) {
            text.append(chunk, static_cast<std::size_t>(got));
        }
        close(pipe_[0]);
        return text;
    }

  private:
    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};

struct WriteFailure {
    const char* what;
    std::function<bool(ProfileTest&, const std::string&)> make;  // false: cannot be made here
    std::function<void(ProfileTest&, const std::string&)> repair;
    int reason;
};

rlimit savedFileSizeLimit{};

const std::vector<WriteFailure>& WriteFailures() {
    static const std::vector<WriteFailure> failures = {
        {"temporary file cannot be made",
         [](ProfileTest& test, const std::string& name) {
             return mkdir(test.PathOf(name + ".tmp").c_str(), 0700) == 0;
         },
         [](ProfileTest& test, const std::string& name) {
             rmdir(test.PathOf(name + ".tmp").c_str());
         },
         EISDIR},
        {"no room for the new file",
         [](ProfileTest&, const std::string&) {
             std::signal(SIGXFSZ, SIG_IGN);
             getrlimit(RLIMIT_FSIZE, &savedFileSizeLimit);
             rlimit small = savedFileSizeLimit;
             small.rlim_cur = 16;
             return setrlimit(RLIMIT_FSIZE, &small) == 0;
         },
         [](ProfileTest&, const std::string&) { setrlimit(RLIMIT_FSIZE, &savedFileSizeLimit); },
         EFBIG},
        {"read-only directory",
         [](ProfileTest& test, const std::string&) {
             // Permissions do not hold back the superuser.
             return geteuid() != 0 && chmod(test.directory_.c_str(), 0500) == 0;
         },
         [](ProfileTest& test, const std::string&) { chmod(test.directory_.c_str(), 0700); },
         EACCES},
    };
    return failures;
}

TEST_F(ProfileTest, FailedWriteOutKeepsTheOldFileAndThePendingChanges) {
    const std::string old = "[ONDREL]\nTime=60\n[/a]\nTrack=1\n";
    for (const WriteFailure& failure : WriteFailures()) {
        SCOPED_TRACE(failure.what);
        const std::string name = "fail" + std::to_string(&failure - &WriteFailures()[0]) + ".ini";
        const char* file = name.c_str();
        WriteFile(old, name);
        ASSERT_EQ(Read("ONDREL", "Time", file), "60");
        if (!failure.make(*this, name)) {
            std::printf("(%s cannot be made here)\n", failure.what);
            continue;
        }
        StandardErrorCapture capture;
        WritePrivateProfileString("ONDREL", "Time", "30", file);
        WritePrivateProfileString("/b", "Track", "0", file);
        const BOOL firstTry = WritePrivateProfileString(nullptr, nullptr, nullptr, file);
        WritePrivateProfileString("ONDREL", "Time", "31", file);
        WritePrivateProfileString("/a", nullptr, nullptr, file);
        WritePrivateProfileString("FILES", "0", "/b", file);
        const BOOL secondTry = WritePrivateProfileString(nullptr, nullptr, nullptr, file);
        const std::string said = capture.Finish();
        failure.repair(*this, name);

        EXPECT_FALSE(firstTry);
        EXPECT_FALSE(secondTry);
        EXPECT_EQ(ReadFile(name), old) << "the old file was touched";
        EXPECT_NE(said.find(PathOf(name)), std::string::npos) << said;
        EXPECT_NE(said.find(std::strerror(failure.reason)), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "said more than once:\n"
                                                                 << said;
        EXPECT_EQ(Read("ONDREL", "Time", file), "31");
        EXPECT_EQ(Read("/a", "Track", file), "<missing>");
        EXPECT_EQ(Read("FILES", "0", file), "/b");

        // Someone else writes meanwhile; the next write-out keeps that and adds ours.
        ReplaceFile(old + "[Other]\nkept=yes\n", name);
        EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, file));
        EXPECT_EQ(ReadFile(name),
                  "[ONDREL]\nTime=31\n[Other]\nkept=yes\n[/b]\nTrack=0\n[FILES]\n0=/b\n");
    }
}

}  // namespace
