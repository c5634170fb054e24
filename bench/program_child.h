// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real program started for a benchmark: the profile it reads, its start-up up to the
// main window, and a measurement run in a child process of its own, as the program starts in
// a fresh process. A failure to set the world up ends the program with a message.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/types.h"
#include "platform/window/application.h"
#include "platform/window/resources.h"
#include "ui/main_window/main_window.h"
#include "ui/resource_script.h"

/// The keys that every entry of a benchmark's profile shares.
struct BenchEntryKeys {
    std::string commandLine;  // empty: the watched path itself
    std::string workDir = "/";
    bool track = false;
};

/// Writes configHome/ondrel.ini as the program writes it: the preferences with the given
/// "Time", "FILES" in the paths' order and one section per path with keys.
inline void WriteBenchProfile(const std::string& configHome, const std::vector<std::string>& paths,
                              int time, const BenchEntryKeys& keys) {
    std::ofstream profile(configHome + "/ondrel.ini", std::ios::binary | std::ios::trunc);
    profile << "[ONDREL]\nTime=" << time
            << "\nAssociationWarning=0\nHideIcon=0\nVersion=1.0\n[FILES]\n";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        profile << i << "=" << paths[i] << "\n";
    }
    for (const std::string& path : paths) {
        profile << "[" << path << "]\nDate/Time=01/01/2020 00:00:00\nToLaunch="
                << (keys.commandLine.empty() ? path : keys.commandLine)
                << "\nWorkDir=" << keys.workDir
                << "\nRunMode=0\nBackground=0\nTrack=" << (keys.track ? 1 : 0) << "\n";
    }
}

/// The program's start up to its main window, as WinMain makes it: the platform, the resource
/// script and the main window's class. Gives the instance for CreateMainWindow.
inline HINSTANCE StartProgramPlatform(int argc, char** argv) {
    StartPlatform(argc, argv);
    RegisterResourceScript(&OndrelResources);
    HINSTANCE instance = ProgramInstance();
    InitMainClass(instance);
    return instance;
}

/// Runs measure in a child process of its own and gives what it measured (a plain record,
/// handed back through a pipe); ends the program with "the <what> in the child process failed"
/// when the child gave nothing back.
template <typename Result>
Result MeasureInChild(const std::function<Result()>& measure, const char* what) {
    static_assert(std::is_trivially_copyable_v<Result>);
    int results[2];
    if (pipe(results) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::fflush(nullptr);  // the child must not write the parent's buffered lines again
    const pid_t child = fork();
    if (child == 0) {
        close(results[0]);
        const Result measured = measure();
        [[maybe_unused]] const ssize_t written = write(results[1], &measured, sizeof measured);
        std::fflush(nullptr);
        _exit(0);
    }
    close(results[1]);
    Result measured;
    const bool complete = read(results[0], &measured, sizeof measured) == sizeof measured;
    close(results[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!complete) {
        std::fprintf(stderr, "the %s in the child process failed\n", what);
        std::exit(1);
    }
    return measured;
}
