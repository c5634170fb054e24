// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's address: one per profile path, in a runtime directory of this user, and
// refused with a reason where none can be made.
#include "services/instance/instance_address.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/test_files.h"

namespace {

// Checks that AddressForProfile turns a profile path and XDG_RUNTIME_DIR into a socket path and a
// lock path, or into an empty socket path with the reason. This object sets the variable, or
// unsets it for a null pointer, and its destructor puts the earlier state back. Each test makes a
// scratch directory first and the variable second, so the variable is restored before the
// directory object goes. The tests then vary the directory's kind, path length, mode and owner and
// look for the matching part of the problem text.
class RuntimeDirectoryVariable {
  public:
    explicit RuntimeDirectoryVariable(const char* value) {
        // The old value is copied now because the setenv below may invalidate the pointer from
        // getenv.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            saved_ = old;
        }
        value != nullptr ? setenv("XDG_RUNTIME_DIR", value, 1) : unsetenv("XDG_RUNTIME_DIR");
    }
    ~RuntimeDirectoryVariable() {
        saved_ ? setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
    }

  private:
    // Stays nullopt when the variable was not set, which tells the destructor to unset it instead
    // of setting it to an empty text.
    std::optional<std::string> saved_;
};

TEST(InstanceAddressTest, EachProfilePathHasItsOwnSocketInTheRuntimeDirectory) {
    TemporaryDirectory runtime("ondrel-address");
    RuntimeDirectoryVariable variable(runtime.Path().c_str());
    // The same profile is asked for twice to show that the address depends on the path and not on
    // the call; a later start could not find the running copy otherwise.
    const InstanceAddress first = AddressForProfile("/home/u/.config/ondrel.ini");
    const InstanceAddress again = AddressForProfile("/home/u/.config/ondrel.ini");
    const InstanceAddress other = AddressForProfile("/home/v/.config/ondrel.ini");
    EXPECT_EQ(first.problem, "");
    // A search from the end limited to position 0 can match only at the start, so this is a prefix
    // test.
    EXPECT_EQ(first.socketPath.rfind(runtime.Path() + "/ondrel-", 0), 0u) << first.socketPath;
    EXPECT_EQ(first.socketPath.substr(first.socketPath.size() - 7), ".socket");
    EXPECT_EQ(first.socketPath, again.socketPath);
    EXPECT_NE(first.socketPath, other.socketPath);
    // The lock needs a file of its own, since the socket's path is taken by the socket.
    EXPECT_NE(first.lockPath, first.socketPath);
}

struct RefusedCase {
    // nullopt stands for a variable that is not set, which is not the same as an empty one.
    std::optional<std::string> runtime;
    std::string reasonPart;
};

TEST(InstanceAddressTest, ARuntimeDirectoryThatCannotServeGivesNoAddressAndSaysWhy) {
    TemporaryDirectory scratch("ondrel-address");
    const std::string file = scratch.WriteFile("plain-file");
    // The directory's name alone has 100 characters. With "/ondrel-" (8) and ".socket" (7) that
    // makes 115, more than the 108 bytes Linux has for a socket path, wherever the scratch
    // directory lies.
    const std::string deep = scratch.MakeDirectory(std::string(100, 'd'));
    chmod(deep.c_str(), 0700);  // whatever the umask, only its length is wrong
    const std::vector<RefusedCase> cases = {
        {std::nullopt, "XDG_RUNTIME_DIR is not set"},
        {"relative/dir", "XDG_RUNTIME_DIR is not set to an absolute path"},
        {scratch.PathOf("missing"), "No such file or directory"},
        {file, "not a directory of this user"},
        {deep, "longer than a socket path may be"},
    };
    for (const RefusedCase& refused : cases) {
        RuntimeDirectoryVariable variable(refused.runtime ? refused.runtime->c_str() : nullptr);
        const InstanceAddress address = AddressForProfile("/home/u/.config/ondrel.ini");
        EXPECT_EQ(address.socketPath, "") << refused.reasonPart;
        EXPECT_NE(address.problem.find(refused.reasonPart), std::string::npos) << address.problem;
    }
}

TEST(InstanceAddressTest, ARuntimeDirectoryThatOthersMayWriteInIsRefusedWithItsMode) {
    TemporaryDirectory runtime("ondrel-address");
    struct ModeCase {
        mode_t mode;
        const char* problem;  // empty: the address is made
    };
    // Write permission for the group or for others is enough to refuse: 0720 and 0702 each have
    // just one of the two. 0755 passes because others may only read and enter, and the sticky bit
    // in 01777 does not make up for the write bits.
    const ModeCase cases[] = {
        {0700, ""},
        {0755, ""},
        {0777, "others may write in it (mode 0777)"},
        {01777, "others may write in it (mode 1777)"},
        {0720, "others may write in it (mode 0720)"},
        {0702, "others may write in it (mode 0702)"},
    };
    RuntimeDirectoryVariable variable(runtime.Path().c_str());
    for (const ModeCase& tried : cases) {
        // chmod sets the mode exactly, whereas a mode given to mkdir would be cut by the umask.
        ASSERT_EQ(chmod(runtime.Path().c_str(), tried.mode), 0);
        const InstanceAddress address = AddressForProfile("/home/u/.config/ondrel.ini");
        if (tried.problem[0] == '\0') {
            EXPECT_EQ(address.problem, "") << std::oct << tried.mode;
            EXPECT_NE(address.socketPath, "");
        } else {
            EXPECT_EQ(address.socketPath, "") << std::oct << tried.mode;
            EXPECT_NE(address.problem.find(tried.problem), std::string::npos) << address.problem;
        }
    }
    chmod(runtime.Path().c_str(), 0700);
}

TEST(InstanceAddressTest, ARuntimeDirectoryOfAnotherUserIsRefused) {
    // Only root may give a directory away, so the test is skipped for other users instead of
    // failing.
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a directory to another user";
    }
    TemporaryDirectory scratch("ondrel-address");
    const std::string theirs = scratch.MakeDirectory("theirs");
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    RuntimeDirectoryVariable variable(theirs.c_str());
    const InstanceAddress address = AddressForProfile("/home/u/.config/ondrel.ini");
    EXPECT_EQ(address.socketPath, "");
    // The reason is the same as for a plain file in the directory's place, so one message covers
    // both the wrong kind and the wrong owner.
    EXPECT_NE(address.problem.find("not a directory of this user"), std::string::npos);
}

}  // namespace
