// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file's content fingerprint: the SHA-256 digest of its bytes (GLib's GChecksum), read on a
// thread of its own while the caller waits at most a deadline, so that a file on a mount whose
// server does not answer, or one of many gigabytes, holds up the caller no longer than a
// look-up on a slow mount does. The file is read in blocks and never held whole.

#include <array>
#include <cstdint>

/// A SHA-256 digest.
using ContentDigest = std::array<std::uint8_t, 32>;

/// How a read for a digest ended.
enum class DigestAnswer {
    kRead,       // the whole file was read: the digest is set
    kNotRead,    // the file could not be opened or read: the error is set
    kNotInTime,  // the deadline passed first: nothing is known of the content
};

/// What DigestFileContent gives.
struct DigestReading {
    DigestAnswer answer = DigestAnswer::kNotInTime;
    int error = 0;  // when kNotRead: the errno of the open or read that failed
    ContentDigest digest{};
};

/// Called while a read waits, every 5 ms, from the calling thread.
using DigestWaitingTurn = void (*)();

/// How many reads may be still out at once, held past their deadline by the system (a hung
/// mount); a read asked for beyond them is kNotInTime at once, so the threads stay bounded.
constexpr int kMostDigestReadsOut = 8;

/// Reads the whole file at path and gives its SHA-256 digest, waiting at most deadline
/// milliseconds and calling whileWaiting (may be null) meanwhile. A read that has not ended by
/// then is kNotInTime: it stops at its next block, or, when the system holds it, once the
/// system lets it go; it touches nothing of the caller's. A directory or anything else that
/// cannot be read is kNotRead with its errno, and so is a read for which no thread could be
/// started. The path needs to stay valid during the call only.
DigestReading DigestFileContent(const char* path, int deadline, DigestWaitingTurn whileWaiting);

/// How many reads, of calls that have returned, are still out.
int DigestReadsStillOut();
