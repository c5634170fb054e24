// SPDX-License-Identifier: GPL-3.0-or-later
// Which profile files are in use, found from the names the program passes, and their write-out
// at exit.

#include "platform/profile/profile_registry.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/profile/profile_cache.h"
#include "platform/profile/profile_location.h"
#include "platform/profile/profile_turn.h"

namespace {

// The last name asked for and what placed it: most calls repeat both, and comparing them is
// far cheaper than building the path again. Within one turn only the program itself could
// change the environment, and it does not: the name alone tells.
struct LastLookup {
    bool valid = false;
    std::uint64_t turn = 0;  // the turn it was made in, 0 for none
    std::string file;
    std::string configurationHome;
    std::string home;
    ProfileFile* profile = nullptr;
};

struct ProfileRegistry {
    std::unordered_map<std::string, std::unique_ptr<ProfileFile>> files;
    LastLookup last;
    RememberedVariable configurationHome;
    RememberedVariable home;
    pid_t owner = getpid();
};

void WriteOutAtExit();

ProfileRegistry& Registry() {
    static ProfileRegistry registry;
    // Registered once the registry is complete, so it runs while the registry still exists.
    static const bool writesOutAtExit = std::atexit(WriteOutAtExit) == 0;
    (void)writesOutAtExit;
    return registry;
}

void WriteOutAtExit() {
    // A forked child that exits normally must not write its parent's changes.
    if (Registry().owner == getpid()) {
        WriteOutAllProfiles(WriteOutOccasion::Exit);
    }
}

}  // namespace

ProfileFile& FindProfileFile(const char* file) {
    ProfileRegistry& registry = Registry();
    LastLookup& last = registry.last;
    const std::uint64_t turn = CurrentProfileTurn();
    if (last.valid && turn != 0 && last.turn == turn && last.file == file) {
        return *last.profile;
    }
    const char* configurationHome = EnvironmentValue("XDG_CONFIG_HOME", registry.configurationHome);
    // HOME matters only when XDG_CONFIG_HOME does not give the directory.
    const char* home = configurationHome[0] == '/' ? "" : EnvironmentValue("HOME", registry.home);
    if (last.valid && last.file == file && last.configurationHome == configurationHome &&
        last.home == home) {
        last.turn = turn;
        return *last.profile;
    }
    const std::string name(file);
    const std::string path = ProfilePath(name);
    std::unique_ptr<ProfileFile>& slot = registry.files[path];
    if (!slot) {
        slot = std::make_unique<ProfileFile>();
        slot->path = path;
        if (IsBareFileName(name)) {
            slot->directoryToCreate = ConfigurationDirectory();
        }
    }
    last = LastLookup{true, turn, name, configurationHome, home, slot.get()};
    return *slot;
}

bool WriteOutAllProfiles(WriteOutOccasion occasion) {
    bool allWritten = true;
    for (auto& [path, file] : Registry().files) {
        allWritten = WriteOutProfile(*file, occasion) && allWritten;
    }
    return allWritten;
}
