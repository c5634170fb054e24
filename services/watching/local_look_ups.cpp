// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/watching/local_look_ups.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// A look-up of a local file waits for the disk rarely and for the kernel's locks of a folder
// often: more threads than this add little.
constexpr std::size_t kMostThreads = 4;

void LookUpRange(BatchedLookUp* lookUps, std::size_t begin, std::size_t end) {
    for (std::size_t index = begin; index < end; ++index) {
        lookUps[index].code = LookUpFile(lookUps[index].path, &lookUps[index].found);
        lookUps[index].answer = LookUpAnswer::Answered;
    }
}

std::size_t ThreadsFor(std::size_t count) {
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1,
                                 std::min({cores, kMostThreads, count / kLocalLookUpsPerThread}));
}

}  // namespace

void LookUpLocalFiles(BatchedLookUp* lookUps, std::size_t count) {
    const std::size_t threads = ThreadsFor(count);
    const std::size_t share = count / threads;
    std::vector<std::thread> helpers;
    // The calling thread takes the last share, and any share a thread could not be made for.
    std::size_t ownFrom = 0;
    for (std::size_t helper = 0; helper + 1 < threads; ++helper, ownFrom += share) {
        try {
            helpers.emplace_back(LookUpRange, lookUps, ownFrom, ownFrom + share);
        } catch (const std::system_error&) {
            break;
        }
    }
    LookUpRange(lookUps, ownFrom, count);
    for (std::thread& helper : helpers) {
        helper.join();
    }
}
