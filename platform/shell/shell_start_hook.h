// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program's own code sees the starts that ShellExecute makes. The shell keeps nothing
// of a start once it has returned; whoever wants to know what a started program does (when
// it ends, what it writes) installs this hook. Without one, the shell reaps its children
// itself and their output is ours.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/shell/started_child.h"

/// A start in hand, between the hook's two calls.
struct ShellStart {
    std::uint64_t id = 0;  // the hook's own number for the start; 0 for none
    int outputFd = -1;     // where the started program writes its output and errors (-1: ours)
    std::vector<std::string> environment;  // "NAME=value" each, put into the started program's
                                           // environment over ours
};

struct ShellStartHook {
    /// Called as a start of file with parameters in directory begins, before anything runs.
    ShellStart (*startBegins)(const std::string& file, const std::string& parameters,
                              const std::string& directory);
    /// Called once the start has returned, with what it gave. The output descriptor and the
    /// child (when one was made) are the hook's from here: it closes the one and reaps the
    /// other.
    void (*startMade)(const ShellStart& start, const StartedChild& started);
};

/// The installed hook; null until the program's launch records install theirs.
inline const ShellStartHook* InstalledShellStartHook = nullptr;
