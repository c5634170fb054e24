// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/launches/launch_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <linux/falloc.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/files/home_directory.h"
#include "platform/files/make_directories.h"
#include "platform/files/regular_file.h"

namespace {

bool outputProblemSaid = false;

// The guard's thread and the loop both change output files: a hole punched after a cut from a
// size read before it would fall into the kept part.
std::mutex& CutLock() {
    static auto* lock = new std::mutex;  // never destroyed: the guard's thread outlives main
    return *lock;
}

void SayOutputProblemOnce(const std::string& problem) {
    if (outputProblemSaid) {
        return;
    }
    outputProblemSaid = true;
    std::fprintf(stderr, "ondrel: cannot keep the output of a launch, it goes on: %s\n",
                 problem.c_str());
}

std::string OutputDirectory() {
    return LaunchStateDirectory() + "/output";
}

// Names sort by the time they were made: the start time, our process id, the launch's id.
std::string OutputFileName(std::uint64_t id) {
    const std::time_t now = std::time(nullptr);
    std::tm broken{};
    localtime_r(&now, &broken);
    char stamp[32] = "";
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &broken);
    char name[96] = "";
    std::snprintf(name, sizeof name, "%s-%d-%06llu.out", stamp, static_cast<int>(getpid()),
                  static_cast<unsigned long long>(id));
    return name;
}

struct FileCloser {
    int fd;
    ~FileCloser() {
        if (fd >= 0) {
            close(fd);
        }
    }
};

std::string ReadAt(int fd, off_t offset, std::size_t size) {
    std::string text(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t part =
            pread(fd, text.data() + got, size - got, offset + static_cast<off_t>(got));
        if (part < 0 && errno == EINTR) {
            continue;
        }
        if (part <= 0) {
            break;
        }
        got += static_cast<std::size_t>(part);
    }
    text.resize(got);
    return text;
}

bool WriteAt(int fd, const std::string& text, off_t offset) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t part = pwrite(fd, text.data() + written, text.size() - written,
                                    offset + static_cast<off_t>(written));
        if (part < 0 && errno == EINTR) {
            continue;
        }
        if (part <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(part);
    }
    return true;
}

// The line that an earlier cut put at the start of the file: "[N earlier bytes ... kept]".
constexpr std::string_view kCutNoteOpening = "[";
constexpr std::string_view kCutNoteClosing = " earlier bytes of output were not kept]\n";
// A note is never longer than this (20 digits at most).
constexpr std::size_t kCutNoteRoom = 64;

std::string CutNote(std::uint64_t bytes) {
    return std::string(kCutNoteOpening) + std::to_string(bytes) + std::string(kCutNoteClosing);
}

// What an earlier cut's note at the file's start says: the bytes it left out and the note's
// own length (both 0 when the file starts with no note).
struct EarlierCut {
    std::uint64_t bytes = 0;
    std::size_t noteLength = 0;
};

EarlierCut ReadEarlierCut(int fd) {
    const std::string head = ReadAt(fd, 0, kCutNoteRoom);
    if (!head.starts_with(kCutNoteOpening)) {
        return {};
    }
    const std::size_t closing = head.find(kCutNoteClosing);
    const std::size_t first = kCutNoteOpening.size();
    if (closing == std::string::npos || closing == first ||
        head.find_first_not_of("0123456789", first) != closing) {
        return {};
    }
    return {std::strtoull(head.c_str() + first, nullptr, 10), closing + kCutNoteClosing.size()};
}

// The last maxLines lines of text; a text that does not start the file loses its first,
// partial, line.
std::string LastLines(std::string text, bool fromFileStart, std::size_t maxLines) {
    if (!fromFileStart) {
        const std::size_t newline = text.find('\n');
        text.erase(0, newline == std::string::npos ? text.size() : newline + 1);
    }
    // A last line without its line end counts as a line too.
    std::size_t look = !text.empty() && text.back() == '\n' ? text.size() - 1 : text.size();
    std::size_t start = 0;
    for (std::size_t lines = 0; lines < maxLines && look > 0; ++lines) {
        const std::size_t newline = text.rfind('\n', look - 1);
        if (newline == std::string::npos) {
            start = 0;
            break;
        }
        start = newline + 1;
        look = newline;
    }
    return text.substr(start);
}

}  // namespace

std::string LaunchStateDirectory() {
    return XdgBaseDirectory("XDG_STATE_HOME", "/.local/state") + "/ondrel";
}

OutputFile CreateLaunchOutput(std::uint64_t id) {
    const std::string directory = OutputDirectory();
    OutputFile output;
    if (!MakeDirectories(directory)) {
        output.problem = "mkdir(" + directory + "): " + std::strerror(errno);
        return output;
    }
    const std::string path = directory + "/" + OutputFileName(id);
    const RegularFile file =
        OpenRegularFile(path, O_WRONLY | O_CREAT | O_APPEND, 0600, FileRule::kOwnNotLink);
    if (file.fd < 0) {
        output.problem = "open(" + path + "): " + RegularFileProblem(file);
        if (!file.refusal.empty()) {
            SayOutputProblemOnce(output.problem);
        }
        return output;
    }
    outputProblemSaid = false;
    output.fd = file.fd;
    output.path = path;
    return output;
}

void RemoveOldOutputFiles() {
    const std::string directory = OutputDirectory();
    DIR* folder = opendir(directory.c_str());
    if (folder == nullptr) {
        return;
    }
    std::vector<std::string> names;
    while (const dirent* item = readdir(folder)) {
        const std::string name = item->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".out") == 0) {
            names.push_back(name);
        }
    }
    closedir(folder);
    if (names.size() <= kOutputFilesKept) {
        return;
    }
    std::sort(names.begin(), names.end());
    for (std::size_t i = 0; i + kOutputFilesKept < names.size(); ++i) {
        unlink((directory + "/" + names[i]).c_str());
    }
}

void KeepOutputUnderLimit(const std::string& path) {
    const std::lock_guard<std::mutex> cutting(CutLock());
    // Not opened for appending: an appending descriptor would write the kept part at the end.
    const RegularFile opened = OpenRegularFile(path, O_RDWR, 0, FileRule::kOwnNotLink);
    const FileCloser file{opened.fd};
    const struct stat& status = opened.status;
    if (file.fd < 0 || static_cast<std::size_t>(status.st_size) <= kOutputLimitBytes) {
        return;
    }
    const EarlierCut earlier = ReadEarlierCut(file.fd);
    // One byte before the part that may be kept, so that a line starting right at it is kept.
    const std::size_t look = kOutputKeptBytes - kCutNoteRoom + 1;
    const off_t lookStart = status.st_size - static_cast<off_t>(look);
    const std::string tail = ReadAt(file.fd, lookStart, look);
    const std::size_t lineEnd = tail.find('\n');
    const std::size_t keptAt = lineEnd == std::string::npos ? tail.size() : lineEnd + 1;
    const auto notKept = static_cast<std::uint64_t>(lookStart) + keptAt - earlier.noteLength;
    const std::string kept = CutNote(earlier.bytes + notKept) + tail.substr(keptAt);
    // What the child appends between the read and the cut is lost; what it appends after the
    // cut lands at the new end, since each append goes to the end as it is then.
    if (WriteAt(file.fd, kept, 0)) {
        [[maybe_unused]] const int cut = ftruncate(file.fd, static_cast<off_t>(kept.size()));
    }
}

bool FreeOutputBeforeTail(int fd) {
    const std::lock_guard<std::mutex> cutting(CutLock());
    struct stat status {};
    if (fstat(fd, &status) != 0 || static_cast<std::size_t>(status.st_size) <= kOutputLimitBytes ||
        static_cast<std::size_t>(status.st_blocks) * 512 <= kOutputRoomBeforeFreeing) {
        return true;
    }
    // The first block keeps an earlier cut's note; whole blocks alone are given back.
    const off_t block = status.st_blksize > 0 ? status.st_blksize : 4096;
    const off_t start = (static_cast<off_t>(kCutNoteRoom) + block - 1) / block * block;
    const off_t end = (status.st_size - static_cast<off_t>(kOutputKeptBytes)) / block * block;
    if (end <= start) {
        return true;
    }
    return fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, start, end - start) == 0 ||
           errno != EOPNOTSUPP;
}

std::string ReadOutputTail(const std::string& path, std::size_t maxBytes, std::size_t maxLines) {
    const RegularFile opened = OpenRegularFile(path, O_RDONLY, 0, FileRule::kOwnNotLink);
    const FileCloser file{opened.fd};
    const struct stat& status = opened.status;
    if (file.fd < 0) {
        return "";
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    const std::size_t take = std::min(size, maxBytes);
    const std::string text = ReadAt(file.fd, static_cast<off_t>(size - take), take);
    return LastLines(text, take == size, maxLines);
}
