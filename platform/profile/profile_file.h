// SPDX-License-Identifier: GPL-3.0-or-later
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
/// False with the reason on any other failure. It opens without blocking (a FIFO would wait for a
/// writer), reads regular files only, and stops at 256 MiB however the file grows meanwhile.
bool ReadWholeFile(const std::string& path, std::string& bytes, FileIdentity& identity,
                   std::string& error);

/// Replaces the file (or, for a symbolic link, the file it points at) with bytes: a temporary
/// file beside it ("<name>.tmp") is written and flushed to disk, renamed over it, and the
/// directory is flushed. A new file gets mode 0600, an existing one keeps its mode. On failure
/// the old file is untouched and the temporary file removed. A link is read, not resolved, so a
/// link whose file is missing gets that file created.
bool ReplaceFileDurably(const std::string& path, std::string_view bytes, std::string& error);

/// An exclusive advisory lock (flock) on a lock file, held until the object goes.
struct FileLock {
    int descriptor = -1;

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();
};

/// Takes the lock, creating the lock file (mode 0600) when missing; the file stays. Waits 5 s at
/// most for another holder; false with the reason when that is not enough. A write-out locks
/// "<name>.lock" beside the profile.
bool LockFile(const std::string& lockPath, FileLock& lock, std::string& error);

/// Creates the profile's directory and any missing parent (mode 0700). False with the reason,
/// which names the directory that could not be made.
bool MakeProfileDirectory(const std::string& path, std::string& error);
