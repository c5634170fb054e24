#pragma once
// The profile file on disk: what it is (so that a change by someone else is noticed), reading it
// whole, and replacing it so that a crash or a kill at any moment leaves the old file or the new
// one, never a torn one. Failures come back as "operation(path): reason".

#include <cstdint>
#include <string>
#include <string_view>

/// What a path names now. Two identities differ when the file was replaced, written or touched.
struct FileIdentity {
    bool exists = false;
    int error = 0;  // errno when the path could not be looked at (not for a missing file)
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

/// The identity of the file at path; exists is false when there is none (or no directory).
FileIdentity IdentifyFile(const std::string& path);

/// Reads the whole file with its identity. A missing file reads as empty, exists false.
/// False with the reason on any other failure.
bool ReadWholeFile(const std::string& path, std::string& bytes, FileIdentity& identity,
                   std::string& error);

/// Replaces the file (or, for a symbolic link, the file it points at) with bytes: a temporary
/// file beside it ("<name>.tmp") is written and flushed to disk, renamed over it, and the
/// directory is flushed. A new file gets mode 0600, an existing one keeps its mode. On failure
/// the old file is untouched and the temporary file removed.
bool ReplaceFileDurably(const std::string& path, std::string_view bytes, std::string& error);

/// An exclusive advisory lock (flock) on a lock file, held until the object goes.
struct FileLock {
    int descriptor = -1;

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();
};

/// Takes the lock, creating the lock file (mode 0600) when missing. Waits a few seconds at
/// most for another holder; false with the reason when that is not enough.
bool LockFile(const std::string& lockPath, FileLock& lock, std::string& error);

/// Creates the profile's directory and any missing parent (mode 0700). False with the reason,
/// which names the directory that could not be made.
bool MakeProfileDirectory(const std::string& path, std::string& error);
