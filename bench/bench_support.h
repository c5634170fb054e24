// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every benchmark needs: temporary folders, real files with given times, whole-file reads
// and writes, the safe write a careful program makes, a plain stat loop, the median of repeated
// timings and timings taken in turn, and the memory the process holds. A failure to set the world
// up ends the program with a message.

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

/// A new folder under $TMPDIR (else /tmp); name ends in "XXXXXX", which mkdtemp fills in.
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

/// Sets the file's last-write (and access) time, seconds since 1970 and the nanoseconds of the
/// last second.
inline void SetModifiedTime(const std::string& path, std::int64_t seconds, long nanoseconds = 0) {
    const timespec written{static_cast<time_t>(seconds), nanoseconds};
    const timespec times[2] = {written, written};
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        std::perror(("utimensat " + path).c_str());
        std::exit(1);
    }
}

/// count small files in the folder, named as a user's documents might be: stem-N.txt.
inline std::vector<std::string> MakeWatchedFiles(const std::string& folder, int count,
                                                 const std::string& stem) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        paths.push_back(folder + "/" + stem + "-" + std::to_string(i) + ".txt");
        WriteWholeFile(paths.back(), "x");
    }
    return paths;
}

/// Files written over some years: file N last written at first + N * step seconds, so that no
/// two share a time.
inline void SpreadModifiedTimes(const std::vector<std::string>& paths, std::int64_t first,
                                std::int64_t step) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SetModifiedTime(paths[i], first + static_cast<std::int64_t>(i) * step);
    }
}

/// The sum of the files' last-write times by a plain stat of each: the baseline of any pass
/// that reads stamps. The sum keeps the loop from being optimised away.
inline long StatPass(const std::vector<std::string>& paths) {
    long sum = 0;
    for (const std::string& path : paths) {
        struct stat status {};
        if (stat(path.c_str(), &status) == 0) {
            sum += status.st_mtime;
        }
    }
    return sum;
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

/// The seconds that one call of pass takes.
template <typename Pass>
double SecondsOf(Pass pass) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Runs both, first then second in even rounds and second then first in odd ones, so that a
/// drift of the machine's load falls on both alike.
template <typename First, typename Second>
void RunInTurn(int round, First first, Second second) {
    if (round % 2 == 0) {
        first();
        second();
    } else {
        second();
        first();
    }
}

/// The middle value (the upper one of an even count); values must not be empty.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
        times.push_back(SecondsOf([&] { run(round); }));
    }
    return Median(times);
}

/// The process's resident set, in bytes.
inline long ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6)) * 1024;
        }
    }
    return 0;
}

/// The bytes of heap in use.
inline long HeapInUse() {
    return static_cast<long>(mallinfo2().uordblks);
}
