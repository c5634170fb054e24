#pragma once
// What the watch-list benchmarks share: temporary folders, real files, the program's two windows
// offscreen, profile texts of many entries, the plain file work they are measured against, and
// the median of repeated runs.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_windows.h"
#include "platform/user.h"

inline std::string MakeTemporaryDirectory(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / name).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror(("mkdtemp " + pattern).c_str());
        std::exit(1);
    }
    return pattern;
}

inline void WriteWholeFile(const std::string& path, std::string_view bytes) {
    const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0 || write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        std::perror(("write " + path).c_str());
        std::exit(1);
    }
    close(out);
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    return read.str();
}

/// count small files in the folder, named as a user's documents might be.
inline std::vector<std::string> MakeWatchedFiles(const std::string& folder, int count,
                                                 const std::string& stem) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        paths.push_back(folder + "/" + stem + "-" + std::to_string(i) + ".txt");
        WriteWholeFile(paths.back(), "x");
    }
    return paths;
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

/// The main window and its list box as the program has them, offscreen.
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
}

/// Writes the bytes as a careful program writes a file it must not lose: a temporary file,
/// fsync, rename over the file, fsync of the directory.
inline void WriteOnceDurably(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    const int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0 || write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        fsync(out) != 0 || close(out) != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
        std::perror(temporary.c_str());
        std::exit(1);
    }
    const int directory = open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY);
    fsync(directory);
    close(directory);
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

/// The median of the seconds that run takes, over rounds runs; prepare (not timed) runs before
/// each.
inline double MedianSeconds(int rounds, const std::function<void(int)>& run,
                            const std::function<void(int)>& prepare = nullptr) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        if (prepare) {
            prepare(round);
        }
        const auto start = std::chrono::steady_clock::now();
        run(round);
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
