// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary configuration directory for profile tests: XDG_CONFIG_HOME points at a fresh
// directory (not created yet, so that the engine must create it), and the test reads and writes
// the real profile file beside the engine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/profile/profile.h"
#include "tests/support/test_files.h"

class ProfileTest : public ::testing::Test {
  public:
    void SetUp() override {
        root_ = temporary_.Path();
        directory_ = root_ + "/config";
        const char* old = std::getenv("XDG_CONFIG_HOME");
        oldConfigHome_ = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CONFIG_HOME", directory_.c_str(), 1);
    }

    void TearDown() override {
        // Everything the test left pending goes out now, not at exit into a removed folder.
        WritePrivateProfileString(nullptr, nullptr, nullptr, nullptr);
        // A test may have taken the rights away; the directory goes with the fixture.
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all);
        // The next test of the process finds the configuration directory it had before.
        if (oldConfigHome_) {
            setenv("XDG_CONFIG_HOME", oldConfigHome_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }

    std::string PathOf(const std::string& name) const { return directory_ + "/" + name; }

    // Writes the file in place, as a hand editor that truncates and rewrites does.
    void WriteFile(const std::string& bytes, const std::string& name = "ondrel.ini") const {
        std::filesystem::create_directories(directory_);
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // Writes a new file and renames it over the old one, as another copy of the program does.
    void ReplaceFile(const std::string& bytes, const std::string& name = "ondrel.ini") const {
        WriteFile(bytes, name + ".new");
        std::filesystem::rename(PathOf(name + ".new"), PathOf(name));
    }

    std::string ReadFile(const std::string& name = "ondrel.ini") const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    static bool Flush() { return WritePrivateProfileString(nullptr, nullptr, nullptr, nullptr); }

    // The value as the program reads it, or "<missing>" when the default comes back.
    static std::string Read(const char* section, const char* key, const char* file = "ondrel.ini",
                            int size = 4096) {
        std::string buffer(static_cast<std::size_t>(size), '\x7f');
        const int length =
            GetPrivateProfileString(section, key, "<missing>", buffer.data(), size, file);
        EXPECT_EQ(buffer[static_cast<std::size_t>(length)], '\0');
        return buffer.substr(0, static_cast<std::size_t>(length));
    }

    TemporaryDirectory temporary_{"ondrel-profile"};
    std::string root_;
    std::string directory_;
    std::optional<std::string> oldConfigHome_;  // none: it was not set
};
