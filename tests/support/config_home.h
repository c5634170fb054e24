// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A configuration directory of its own for one test: XDG_CONFIG_HOME points into a temporary
// directory for the life of the object, so the profile file is a real file that the test can
// write before the program reads it and read after the program wrote it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile/profile.h"
#include "store/profile_names.h"
#include "tests/support/test_files.h"

/// The keys and values of each section of a profile file, each section's keys in file order.
using ProfileContent = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

/// The content of a profile text: [name] lines open sections, name=value lines are keys.
inline ProfileContent ParseProfileContent(const std::string& text) {
    ProfileContent content;
    std::istringstream lines(text);
    std::string line;
    std::string section;
    while (std::getline(lines, line)) {
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            content[section];
        } else if (const std::size_t equals = line.find('='); equals != std::string::npos) {
            content[section].emplace_back(line.substr(0, equals), line.substr(equals + 1));
        }
    }
    return content;
}

/// The profile file in a configuration directory.
inline std::string ProfilePathIn(const std::string& configHome) {
    return configHome + "/" + kProfileFile;
}

/// Puts the profile file in place before the program reads it.
inline void WriteProfileIn(const std::string& configHome, const std::string& text) {
    std::ofstream(ProfilePathIn(configHome), std::ios::binary) << text;
}

/// The profile file's text once every pending change is written out ("" when missing).
inline std::string ReadProfileIn(const std::string& configHome) {
    FlushPendingProfileWrites();
    std::ifstream file(ProfilePathIn(configHome), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// XDG_CONFIG_HOME at a directory of its own for the life of the object; the old value (or
/// its absence) comes back afterwards.
class TemporaryConfigHome {
  public:
    TemporaryConfigHome() {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadOld_ = old != nullptr;
        old_ = hadOld_ ? old : "";
        setenv("XDG_CONFIG_HOME", Path().c_str(), 1);
    }
    ~TemporaryConfigHome() {
        // Written out now, while the directory still exists: at exit the write-out would
        // make it again.
        FlushPendingProfileWrites();
        if (hadOld_) {
            setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }
    TemporaryConfigHome(const TemporaryConfigHome&) = delete;
    TemporaryConfigHome& operator=(const TemporaryConfigHome&) = delete;

    const std::string& Path() const { return directory_.Path(); }
    void WriteProfile(const std::string& text) const { WriteProfileIn(Path(), text); }
    std::string ReadProfile() const { return ReadProfileIn(Path()); }
    ProfileContent ReadProfileContent() const { return ParseProfileContent(ReadProfile()); }

  private:
    TemporaryDirectory directory_{"ondrel-config"};
    std::string old_;
    bool hadOld_ = false;
};
