// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the watch-list benchmarks share beyond bench_support.h: the program's two windows
// offscreen, profile texts of many entries, a watch list of many files, and the least work any
// loader of the file does.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "core/watch_list.h"
#include "platform/window/application.h"
#include "platform/window/user.h"
#include "services/launches/launch_tracking.h"
#include "ui/main_window/program_windows.h"
#include "ui/main_window/scan_display.h"

/// Starts the platform (offscreen unless QT_QPA_PLATFORM says otherwise) and the launch
/// records, as the program does, with XDG_CONFIG_HOME at a new temporary folder made from
/// pattern, so that no run touches the user's profile; gives the folder.
inline std::string StartWithOwnConfigHome(int argc, char** argv, const char* pattern) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string configHome = MakeTemporaryDirectory(pattern);
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    // Launch histories and outputs go there too.
    setenv("XDG_STATE_HOME", (configHome + "/state").c_str(), 1);
    StartPlatform(argc, argv);
    TrackShellStarts();
    return configHome;
}

/// A profile as the program leaves it: the preferences, "FILES" and one section per path.
inline std::string MakeProfileText(const std::vector<std::string>& paths) {
    std::string text = "[ONDREL]\nVersion=1.0\n[FILES]\n";
    for (std::size_t key = 0; key < paths.size(); ++key) {
        text += std::to_string(key) + "=" + paths[key] + "\n";
    }
    for (const std::string& path : paths) {
        const std::string directory = path.substr(0, path.rfind('/') + 1);
        text += "[" + path + "]\nDate/Time=03/14/2024 09:26:52\nToLaunch=" + path +
                "\nWorkDir=" + directory + "\nRunMode=0\nBackground=0\nTrack=1\n";
    }
    return text;
}

/// Adds a watch of each file to the list, one group per file and the first file in walk order
/// first, each entry read from its file and launching "/bin/true".
inline void WatchEachFile(const std::vector<std::string>& paths) {
    for (std::size_t i = paths.size(); i-- > 0;) {
        auto* entry = new WatchEntry;
        InitEntry(*entry, paths[i]);
        CopyToField(entry->commandLine, "/bin/true");
        WatchList = new WatchGroup{WatchList, entry};
    }
}

/// The main window and its list box as the program has them, offscreen, showing what the scan
/// tells.
inline void MakeProgramWindows(const char* className) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = className;
    if (RegisterClass(&windowClass) == 0) {
        std::fprintf(stderr, "RegisterClass failed\n");
        std::exit(1);
    }
    MainWindow = CreateWindow(className, "Ondrel", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                              nullptr, nullptr, nullptr);
    EntryListBox = CreateWindow("Listbox", "",
                                WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                                    LBS_SORT | LBS_WANTKEYBOARDINPUT,
                                0, 0, 640, 480, MainWindow, nullptr, nullptr, nullptr);
    if (MainWindow == nullptr || EntryListBox == nullptr) {
        std::fprintf(stderr, "CreateWindow failed\n");
        std::exit(1);
    }
    InstallScanDisplay();
}

/// Reads the file and splits it into lines and key/value pairs once: the least any loader of
/// the file does. Gives the number of lines, so the work is not optimised away.
inline long ReadAndSplit(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    std::string_view rest(bytes);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        const std::size_t equals = line.find('=');
        pairs.emplace_back(
            line.substr(0, std::min(equals, line.size())),
            equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return static_cast<long>(pairs.size());
}
