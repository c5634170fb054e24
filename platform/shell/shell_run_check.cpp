// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/shell_run_check.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>

namespace {

// The descriptor of the file as it is now: what is checked is the file itself, never a name
// that could meanwhile be made to point elsewhere.
class OpenedPath {
  public:
    explicit OpenedPath(const std::string& path) : fd_(open(path.c_str(), O_PATH | O_CLOEXEC)) {}
    ~OpenedPath() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    OpenedPath(const OpenedPath&) = delete;
    OpenedPath& operator=(const OpenedPath&) = delete;

    int Get() const { return fd_; }

  private:
    int fd_;
};

std::string OwnerName(uid_t owner) {
    passwd entry{};
    passwd* found = nullptr;
    std::array<char, 4096> buffer{};
    if (getpwuid_r(owner, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return found->pw_name;
    }
    return "user " + std::to_string(owner);
}

// Where the descriptor's file really lies, its links resolved; path itself when that cannot be
// told.
std::string RealPathOf(int fd, const std::string& path) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::array<char, PATH_MAX> target{};
    const ssize_t length = readlink(link.c_str(), target.data(), target.size() - 1);
    if (length <= 0 || target[0] != '/') {
        return path;
    }
    return std::string(target.data(), static_cast<std::size_t>(length));
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

bool IsOursOrRoots(uid_t owner) {
    return owner == 0 || owner == geteuid();
}

bool IsSameFile(const struct stat& file, const std::string& otherPath) {
    struct stat other {};
    return !otherPath.empty() && stat(otherPath.c_str(), &other) == 0 &&
           other.st_dev == file.st_dev && other.st_ino == file.st_ino;
}

// The mode of the folder that holds path; 0 when it cannot be told, which refuses nothing.
mode_t FolderMode(const std::string& folderPath) {
    struct stat folder {};
    return stat(folderPath.c_str(), &folder) == 0 ? folder.st_mode : 0;
}

// Why the file at realPath (its status file) may not run; "" when it may.
std::string RefusalReason(const struct stat& file, const std::string& realPath,
                          const std::string& watchedPath) {
    const std::string owner = OwnerName(file.st_uid);
    if ((file.st_mode & S_IWOTH) != 0) {
        return realPath + " belongs to " + owner + " and anyone may change it";
    }
    const std::string folderPath = FolderOf(realPath);
    const mode_t folder = FolderMode(folderPath);
    const bool sharedFolder = (folder & S_IWOTH) != 0;
    if (sharedFolder && (folder & S_ISVTX) == 0) {
        return realPath + " belongs to " + owner + " and anyone may replace it: anyone may " +
               "write its folder " + folderPath + ", which is not sticky";
    }
    if (IsOursOrRoots(file.st_uid)) {
        return "";
    }
    if (IsSameFile(file, watchedPath)) {
        return realPath + " belongs to " + owner +
               ", not to you or root, and is its own command line";
    }
    if (sharedFolder) {
        return realPath + " belongs to " + owner + ", not to you or root, in the shared folder " +
               folderPath;
    }
    return "";
}

// Why the link at path, which names the program, may not be followed: others could point it
// elsewhere. "" when it may, and for a path that is no link.
std::string LinkRefusalReason(const std::string& path) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
        return "";
    }
    const std::string folderPath = FolderOf(path);
    const mode_t folder = FolderMode(folderPath);
    if ((folder & S_IWOTH) == 0) {
        return "";
    }
    const std::string owner = OwnerName(link.st_uid);
    if ((folder & S_ISVTX) == 0) {
        return "the link " + path + " belongs to " + owner +
               " and anyone may replace it: " + "anyone may write its folder " + folderPath +
               ", which is not sticky";
    }
    if (!IsOursOrRoots(link.st_uid)) {
        return "the link " + path + " belongs to " + owner +
               ", not to you or root, in the shared folder " + folderPath;
    }
    return "";
}

}  // namespace

RunCheck CheckProgramToRun(const std::string& path, const std::string& watchedPath) {
    const OpenedPath opened(path);
    struct stat file {};
    if (opened.Get() < 0 || fstat(opened.Get(), &file) != 0) {
        return {};
    }
    std::string reason = LinkRefusalReason(path);
    if (reason.empty()) {
        reason = RefusalReason(file, RealPathOf(opened.Get(), path), watchedPath);
    }
    return {reason.empty(), std::move(reason)};
}
