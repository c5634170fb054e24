// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/watching/content_digest.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Large enough that a file of gigabytes costs few calls; small enough to sit on a thread.
constexpr std::size_t kBlockSize = 256 * 1024;
constexpr std::chrono::milliseconds kWaitingSlice{5};

// Shared by the caller and the reading thread: it outlives the call when the read does.
struct DigestRead {
    std::string path;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::atomic<bool> abandoned = false;  // the caller has stopped waiting: read no further
    DigestReading reading;
};

// The reads whose caller has stopped waiting and that have not ended yet.
std::atomic<int> readsLeft = 0;

// Reads until the end or until the caller has stopped waiting; the digest, or the errno.
DigestReading ReadAndDigest(const DigestRead& read) {
    DigestReading reading;
    reading.answer = DigestAnswer::kNotRead;
    const int descriptor = open(read.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        reading.error = errno;
        return reading;
    }
    GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
    std::vector<guchar> block(kBlockSize);
    for (;;) {
        if (read.abandoned.load()) {
            reading.answer = DigestAnswer::kNotInTime;
            break;
        }
        const ssize_t count = ::read(descriptor, block.data(), block.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            reading.error = errno;
            break;
        }
        if (count == 0) {
            gsize length = reading.digest.size();
            g_checksum_get_digest(checksum, reading.digest.data(), &length);
            reading.answer = DigestAnswer::kRead;
            break;
        }
        g_checksum_update(checksum, block.data(), count);
    }
    g_checksum_free(checksum);
    close(descriptor);
    return reading;
}

void ReadOnThread(std::shared_ptr<DigestRead> read) {
    DigestReading reading = ReadAndDigest(*read);
    {
        const std::lock_guard lock(read->mutex);
        read->reading = reading;
        read->done = true;
        if (read->abandoned.load()) {
            --readsLeft;
        }
    }
    read->ended.notify_all();
}

}  // namespace

DigestReading DigestFileContent(const char* path, int deadline, DigestWaitingTurn whileWaiting) {
    if (readsLeft.load() >= kMostDigestReadsOut) {
        return DigestReading{};
    }
    auto read = std::make_shared<DigestRead>();
    read->path = path;
    try {
        std::thread(ReadOnThread, read).detach();
    } catch (const std::system_error& error) {
        // No thread to be had (the process's limit): nothing could be read.
        return DigestReading{DigestAnswer::kNotRead, error.code().value(), {}};
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline);
    std::unique_lock lock(read->mutex);
    for (;;) {
        const auto sliceEnd = std::min(end, std::chrono::steady_clock::now() + kWaitingSlice);
        read->ended.wait_until(lock, sliceEnd, [&] { return read->done; });
        if (read->done) {
            return read->reading;
        }
        if (std::chrono::steady_clock::now() >= end) {
            break;
        }
        if (whileWaiting != nullptr) {
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
    }
    read->abandoned = true;
    ++readsLeft;
    return DigestReading{};
}

int DigestReadsStillOut() {
    return readsLeft.load();
}
