// SPDX-License-Identifier: GPL-3.0-or-later
// A slow file system for tests and benchmarks: mirrors a backing directory, read only, and
// answers every request after a fixed delay, as a network mount does. Attribute timeouts are
// 0, so every stat reaches it (a GETATTR, and a LOOKUP for a name the kernel does not hold);
// names stay known for a while, as a network mount's do, so that the names and attributes
// that a listing gives (READDIRPLUS) count. A listing is read as the kernel asks for it: each
// READDIR or READDIRPLUS request costs the delay and is answered with no more entries than it
// asks for.
//
//   ondrel_slow_fs BACKING MOUNTPOINT CONTROL DELAY_MICROSECONDS [fuse options...]
//
// A request for the path /a/b hangs while the file CONTROL/a%b.hang exists; while it hangs,
// CONTROL/a%b.held exists, so that a test can tell a request is being held. Removing the
// .hang file releases every request held for the path.

#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string BackingDirectory;
std::string ControlDirectory;
std::chrono::microseconds RequestDelay{0};
// How long the kernel may hold a name it was given.
constexpr double kNameSeconds = 60;

// The marker name of a path: its slashes after the first become '%'.
std::string MarkerName(const char* path) {
    std::string name = path[0] == '/' ? path + 1 : path;
    for (char& letter : name) {
        if (letter == '/') {
            letter = '%';
        }
    }
    return name;
}

bool MarkerExists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// Holds the request while the path's .hang marker exists, then waits the fixed delay.
void AnswerLater(const char* path) {
    const std::string marker = ControlDirectory + "/" + MarkerName(path);
    if (MarkerExists(marker + ".hang")) {
        const std::string held = marker + ".held";
        const int file = open(held.c_str(), O_CREAT | O_WRONLY, 0644);
        if (file >= 0) {
            close(file);
        }
        while (MarkerExists(marker + ".hang")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        unlink(held.c_str());
    }
    std::this_thread::sleep_for(RequestDelay);
}

std::string BackingPath(const char* path) {
    return BackingDirectory + path;
}

void* Init(fuse_conn_info* connection, fuse_config* config) {
    // Asked for, so that look-ups in one directory could run side by side; as measured, the
    // kernel still sends the first look-ups of names in one directory one at a time.
    if ((connection->capable & FUSE_CAP_PARALLEL_DIROPS) != 0) {
        connection->want |= FUSE_CAP_PARALLEL_DIROPS;
    }
    config->entry_timeout = kNameSeconds;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->use_ino = 0;
    return nullptr;
}

int GetAttributes(const char* path, struct stat* status, fuse_file_info*) {
    AnswerLater(path);
    return lstat(BackingPath(path).c_str(), status) == 0 ? 0 : -errno;
}

int OpenDirectory(const char* path, fuse_file_info* info) {
    AnswerLater(path);
    DIR* listing = opendir(BackingPath(path).c_str());
    if (listing == nullptr) {
        return -errno;
    }
    info->fh = reinterpret_cast<uint64_t>(listing);
    return 0;
}

// One request's part of the listing, from offset on, as much as fits the kernel's buffer; with
// each name's attributes when the kernel asks for them (READDIRPLUS).
int ReadDirectory(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset,
                  fuse_file_info* info, fuse_readdir_flags flags) {
    AnswerLater(path);
    DIR* listing = reinterpret_cast<DIR*>(info->fh);
    if (offset == 0) {
        rewinddir(listing);
    } else {
        seekdir(listing, offset);
    }
    const bool plus = (flags & FUSE_READDIR_PLUS) != 0;
    while (const dirent* entry = readdir(listing)) {
        struct stat status {};
        const bool withAttributes =
            plus && fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0;
        const auto fillFlags =
            withAttributes ? FUSE_FILL_DIR_PLUS : static_cast<fuse_fill_dir_flags>(0);
        if (fill(buffer, entry->d_name, withAttributes ? &status : nullptr, entry->d_off,
                 fillFlags) != 0) {
            break;
        }
    }
    return 0;
}

int ReleaseDirectory(const char*, fuse_file_info* info) {
    closedir(reinterpret_cast<DIR*>(info->fh));
    return 0;
}

int Open(const char* path, fuse_file_info* info) {
    AnswerLater(path);
    if ((info->flags & O_ACCMODE) != O_RDONLY) {
        return -EROFS;
    }
    const int file = open(BackingPath(path).c_str(), O_RDONLY);
    if (file < 0) {
        return -errno;
    }
    info->fh = static_cast<uint64_t>(file);
    return 0;
}

int Read(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* info) {
    AnswerLater(path);
    const ssize_t count = pread(static_cast<int>(info->fh), buffer, size, offset);
    return count < 0 ? -errno : static_cast<int>(count);
}

int Release(const char*, fuse_file_info* info) {
    close(static_cast<int>(info->fh));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: %s BACKING MOUNTPOINT CONTROL DELAY_MICROSECONDS [fuse options]\n",
                     argv[0]);
        return 2;
    }
    BackingDirectory = argv[1];
    ControlDirectory = argv[3];
    RequestDelay = std::chrono::microseconds(std::atol(argv[4]));

    fuse_operations operations{};
    operations.init = Init;
    operations.getattr = GetAttributes;
    operations.opendir = OpenDirectory;
    operations.readdir = ReadDirectory;
    operations.releasedir = ReleaseDirectory;
    operations.open = Open;
    operations.read = Read;
    operations.release = Release;

    // Foreground, many threads (a held request must not hold the others), no caching.
    std::vector<char*> arguments = {argv[0], argv[2]};
    const char* fixed[] = {"-f", "-o", "max_threads=256,max_idle_threads=256"};
    for (const char* word : fixed) {
        arguments.push_back(const_cast<char*>(word));
    }
    for (int index = 5; index < argc; ++index) {
        arguments.push_back(argv[index]);
    }
    return fuse_main(static_cast<int>(arguments.size()), arguments.data(), &operations, nullptr);
}
