// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/profile/profile_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/files/make_directories.h"
#include "platform/files/regular_file.h"

namespace {

// A hand editor writing in place may be caught halfway; reading again gets the whole text.
constexpr int ReadAttempts = 3;

// Far beyond any list this program keeps (100,000 entries with long paths take some 100 MiB);
// a larger file is refused rather than read into memory.
constexpr std::uint64_t LargestReadableFile = std::uint64_t{256} << 20;
constexpr int LockWaitMilliseconds = 5000;

struct Descriptor {
    int value = -1;

    explicit Descriptor(int descriptor) : value(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (value >= 0) {
            close(value);
        }
    }
    // Closing reports late write errors on some file systems, so the write-out asks for them.
    int Close() {
        const int result = close(value);
        value = -1;
        return result;
    }
};

bool Fail(std::string& error, const char* operation, const std::string& path, int code) {
    error = std::string(operation) + "(" + path + "): " + std::strerror(code);
    return false;
}

FileIdentity IdentityOf(const struct stat& status) {
    FileIdentity identity;
    identity.exists = true;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = static_cast<std::uint64_t>(status.st_size);
    identity.modifiedSeconds = status.st_mtim.tv_sec;
    identity.modifiedNanoseconds = status.st_mtim.tv_nsec;
    identity.changedSeconds = status.st_ctim.tv_sec;
    identity.changedNanoseconds = status.st_ctim.tv_nsec;
    return identity;
}

bool IsMissing(int code) {
    return code == ENOENT || code == ENOTDIR;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// As many links as the kernel follows in one path before it gives ELOOP.
constexpr int MostLinksFollowed = 40;

// Writing through a link keeps the user's link (say, into a folder of dotfiles) in place. The
// link is followed by reading it, not by realpath, so that a link whose file is missing still
// names where the file is to be created.
std::string FollowLink(const std::string& path) {
    std::string target = path;
    for (int followed = 0; followed < MostLinksFollowed; ++followed) {
        struct stat status {};
        if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return target;
        }
        char link[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), link, sizeof link);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof link) {
            return target;
        }
        const std::string pointsAt(link, static_cast<std::size_t>(length));
        target = pointsAt.starts_with('/') ? pointsAt : DirectoryOf(target) + "/" + pointsAt;
    }
    return target;
}

// Reads to the end straight into bytes, which starts at the size the file had when opened, but
// never more than limit + 1 bytes: a file that grows while it is read is not followed for ever.
bool ReadAll(int descriptor, std::string& bytes, std::size_t expected, std::size_t limit) {
    bytes.resize(std::min(expected, limit) + 1);  // one more, to see the end without a second call
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (filled > limit) {
                errno = EFBIG;
                return false;
            }
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        const ssize_t got = read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            bytes.resize(filled);
            return got == 0;
        }
        filled += static_cast<std::size_t>(got);
    }
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

mode_t ModeToKeep(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        return status.st_mode & 07777;
    }
    return 0600;  // the file lists the user's files: for the owner's eyes only
}

bool FlushDirectory(const std::string& directory, std::string& error) {
    Descriptor handle(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.value < 0) {
        return Fail(error, "open", directory, errno);
    }
    // Some file systems cannot flush a directory; the rename is then as safe as they make it.
    if (fsync(handle.value) != 0 && errno != EINVAL) {
        return Fail(error, "fsync", directory, errno);
    }
    return true;
}

bool WriteTemporary(const std::string& temporary, std::string_view bytes, mode_t mode,
                    std::string& error) {
    Descriptor file(
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (file.value < 0) {
        return Fail(error, "open", temporary, errno);
    }
    if (fchmod(file.value, mode) != 0) {
        return Fail(error, "fchmod", temporary, errno);
    }
    if (!WriteAll(file.value, bytes)) {
        return Fail(error, "write", temporary, errno);
    }
    if (fsync(file.value) != 0) {
        return Fail(error, "fsync", temporary, errno);
    }
    if (file.Close() != 0) {
        return Fail(error, "close", temporary, errno);
    }
    return true;
}

void PauseOneMillisecond() {
    const timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
}

}  // namespace

FileIdentity IdentifyFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        return IdentityOf(status);
    }
    FileIdentity identity;
    if (!IsMissing(errno)) {
        identity.exists = true;
        identity.error = errno;
    }
    return identity;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, FileIdentity& identity,
                   std::string& error) {
    for (int attempt = 0; attempt < ReadAttempts; ++attempt) {
        // Opening a FIFO would wait for a writer that might never come; a FIFO, a device or a
        // directory is no settings file anyway: /dev/zero would never end.
        RegularFile opened = OpenRegularFile(path, O_RDONLY, 0, FileRule::kRegular);
        Descriptor file(opened.fd);
        if (!opened.refusal.empty()) {
            error = "read(" + path + "): not a regular file";
            return false;
        }
        if (file.value < 0) {
            if (IsMissing(opened.error)) {
                bytes.clear();
                identity = FileIdentity{};
                return true;
            }
            return Fail(error, "open", path, opened.error);
        }
        const struct stat before = opened.status;
        struct stat after {};
        if (static_cast<std::uint64_t>(before.st_size) > LargestReadableFile) {
            return Fail(error, "read", path, EFBIG);
        }
        if (!ReadAll(file.value, bytes, static_cast<std::size_t>(before.st_size),
                     LargestReadableFile)) {
            return Fail(error, "read", path, errno);
        }
        if (fstat(file.value, &after) != 0) {
            return Fail(error, "fstat", path, errno);
        }
        identity = IdentityOf(before);
        if (identity == IdentityOf(after) && bytes.size() == identity.size) {
            return true;
        }
    }
    error = "read(" + path + "): the file kept changing while it was read";
    return false;
}

bool ReplaceFileDurably(const std::string& path, std::string_view bytes, std::string& error) {
    const std::string target = FollowLink(path);
    const std::string temporary = target + ".tmp";
    if (!WriteTemporary(temporary, bytes, ModeToKeep(target), error)) {
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int code = errno;
        unlink(temporary.c_str());
        return Fail(error, "rename", temporary, code);
    }
    return FlushDirectory(DirectoryOf(target), error);
}

FileLock::~FileLock() {
    if (descriptor >= 0) {
        close(descriptor);  // releases the lock
    }
}

bool LockFile(const std::string& lockPath, FileLock& lock, std::string& error) {
    lock.descriptor = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock.descriptor < 0) {
        return Fail(error, "open", lockPath, errno);
    }
    // Another copy holds the lock only while it writes out; one that hangs must not hang us.
    for (int waited = 0;; ++waited) {
        if (flock(lock.descriptor, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= LockWaitMilliseconds) {
            return Fail(error, "flock", lockPath, errno);
        }
        PauseOneMillisecond();
    }
}

bool MakeProfileDirectory(const std::string& path, std::string& error) {
    std::string failedAt;
    if (!MakeDirectories(path, &failedAt)) {
        return Fail(error, "mkdir", failedAt, errno);
    }
    return true;
}
