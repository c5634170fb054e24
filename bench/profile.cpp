// SPDX-License-Identifier: GPL-3.0-or-later
// The profile engine against plain file work on the same bytes, measured in the same run.
//
// 1. A start-up load (one call per key, as the watch list is loaded: the "FILES" keys counted,
//    then read again with each entry's five keys) against reading the file and splitting it
//    into lines and key/value pairs once.
// 2. Saving the file list (the "FILES" section deleted, every key written again with a new
//    value) and the write-out, against writing the resulting bytes once the same safe way:
//    temporary file, write, fsync, rename, fsync of the directory.
// 3. The start-up load per entry at 1,000 and at 10,000 entries: it must grow linearly.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_support.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_turn.h"

namespace {

constexpr int Repeats = 7;

std::string WatchedPath(int entry, const char* folder) {
    char path[128];
    std::snprintf(path, sizeof path, "/home/ann/%s/project-%05d/report-%05d.txt", folder, entry,
                  entry);
    return path;
}

// A profile as the program leaves it: preferences, the file list, one section per entry.
std::string MakeProfile(int entries) {
    std::string file = "[ONDREL]\nVersion=1.0\nTime=60\nAssociationWarning=0\nHideIcon=0\n";
    file += "[FILES]\n";
    for (int entry = 0; entry < entries; ++entry) {
        file += std::to_string(entry) + "=" + WatchedPath(entry, "documents") + "\n";
    }
    for (int entry = 0; entry < entries; ++entry) {
        const std::string path = WatchedPath(entry, "documents");
        file += "[" + path + "]\n";
        file += "Date/Time=03/14/2024 09:26:53\n";
        file += "ToLaunch=\"" + path + "\" --open\n";
        file += "WorkDir=" + path.substr(0, path.rfind('/') + 1) + "\n";
        file += "RunMode=0\nBackground=0\nTrack=1\n";
    }
    return file;
}

// What the start-up load reads: the count of "FILES", then each key again with its section.
long StartUpLoad(const char* file) {
    // The program's load is one turn: the file is looked at once.
    ProfileLoadScope load;
    char path[119];
    char text[254];
    char flag[2];
    long checksum = 0;
    int count = 0;
    while (GetPrivateProfileString("FILES", std::to_string(count).c_str(), "", path, sizeof path,
                                   file) > 0) {
        ++count;
    }
    for (int key = count - 1; key >= 0; --key) {
        checksum += GetPrivateProfileString("FILES", std::to_string(key).c_str(), "", path,
                                            sizeof path, file);
        checksum += GetPrivateProfileString(path, "ToLaunch", "", text, sizeof text, file);
        checksum += GetPrivateProfileString(path, "WorkDir", "", text, sizeof text, file);
        checksum += GetPrivateProfileInt(path, "RunMode", 0, file);
        checksum += GetPrivateProfileString(path, "Background", "0", flag, sizeof flag, file);
        checksum += GetPrivateProfileString(path, "Track", "1", flag, sizeof flag, file);
    }
    return checksum;
}

// The least a loader must do: read the file whole and split it into lines and at each "=".
// Each run keeps what it built, as the engine keeps every file it loaded, so that both work on
// memory of their own, as a start-up load does.
struct SplitFile {
    std::string bytes;
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
};

long ReadAndSplit(const std::string& path, std::vector<SplitFile>& kept) {
    SplitFile& split = kept.emplace_back();
    const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    fstat(in, &status);
    split.bytes.resize(static_cast<std::size_t>(status.st_size));
    if (read(in, split.bytes.data(), split.bytes.size()) != status.st_size) {
        std::perror(path.c_str());
        std::exit(1);
    }
    close(in);
    std::string_view rest(split.bytes);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            split.pairs.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        } else {
            split.pairs.emplace_back(line, std::string_view());
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return static_cast<long>(split.pairs.size());
}

// The file list saved as the program saves it: the section deleted, every key written again.
void SaveFileList(const char* file, const std::vector<std::string>& keys,
                  const std::vector<std::string>& paths) {
    {
        // The program saves the list within one message of its loop.
        MessageTurnScope turn;
        WritePrivateProfileString("FILES", nullptr, nullptr, file);
        for (std::size_t entry = 0; entry < keys.size(); ++entry) {
            WritePrivateProfileString("FILES", keys[entry].c_str(), paths[entry].c_str(), file);
        }
    }
    WritePrivateProfileString(nullptr, nullptr, nullptr, file);
}

// Seconds for one start-up load of a profile of that many entries, each run on a file the
// engine has not seen, so that every run reads and parses it. The files are named without a
// directory, as the program names its profile.
double StartUpLoadSeconds(const std::string& folder, int entries, int repeats, long& checksum) {
    const std::string bytes = MakeProfile(entries);
    std::vector<std::string> names;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        names.push_back("load-" + std::to_string(entries) + "-" + std::to_string(repeat) + ".ini");
        WriteWholeFile(folder + "/" + names.back(), bytes);
    }
    return MedianSeconds(repeats,
                         [&](int repeat) { checksum += StartUpLoad(names[repeat].c_str()); });
}

}  // namespace

int main() {
    const std::string folder = MakeTemporaryDirectory("ondrel-bench-XXXXXX");
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    constexpr int Entries = 10000;
    long checksum = 0;

    // 1. Start-up load against one read and split.
    const double load = StartUpLoadSeconds(folder, Entries, Repeats, checksum);
    const std::string baselineFile = folder + "/load-10000-0.ini";
    std::vector<SplitFile> kept;
    kept.reserve(Repeats);
    const double split =
        MedianSeconds(Repeats, [&](int) { checksum += ReadAndSplit(baselineFile, kept); });
    std::printf(
        "start-up load of %d entries: %.2f ms; read and split once: %.2f ms; ratio %.2f "
        "(goal at most 3)\n",
        Entries, load * 1e3, split * 1e3, load / split);

    // 2. Saving the file list and writing it out, against writing the same bytes once. Every
    //    save changes every value; the texts are made beforehand, as the program has them.
    const std::string saved = folder + "/save.ini";
    WriteWholeFile(saved, MakeProfile(Entries));
    StartUpLoad("save.ini");
    std::vector<std::string> keys;
    std::vector<std::string> paths[2];
    for (int entry = 0; entry < Entries; ++entry) {
        keys.push_back(std::to_string(entry));
        paths[0].push_back(WatchedPath(entry, "letters"));
        paths[1].push_back(WatchedPath(entry, "pictures"));
    }
    const double save = MedianSeconds(
        Repeats, [&](int repeat) { SaveFileList("save.ini", keys, paths[repeat % 2]); });
    const std::string bytes = ReadWholeFile(saved);
    const std::string plain = folder + "/plain.ini";
    const double once = MedianSeconds(Repeats, [&](int) { WriteOnceDurably(plain, bytes); });
    std::printf(
        "saving %d file-list keys with the write-out: %.2f ms; writing the %zu bytes "
        "once (write, fsync, rename, fsync directory): %.2f ms; ratio %.2f (goal at "
        "most 3)\n",
        Entries, save * 1e3, bytes.size(), once * 1e3, save / once);

    // 3. Linear growth of the start-up load.
    // The small profile takes a millisecond or so: more runs steady its median.
    const double small = StartUpLoadSeconds(folder, 1000, 5 * Repeats, checksum) / 1000;
    const double large = StartUpLoadSeconds(folder, 10000, Repeats, checksum) / 10000;
    std::printf(
        "start-up load per entry: %.3f us at 1,000 entries, %.3f us at 10,000 entries "
        "(ratio %.2f, linear is 1)\n",
        small * 1e6, large * 1e6, large / small);

    std::filesystem::remove_all(folder);
    std::printf("(checksum %ld)\n", checksum);
    return 0;
}
