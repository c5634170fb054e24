// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/watching/batch_stat.h"

#include "services/watching/folder_listing.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Enough threads that a list on a mount answering in milliseconds is read some thirty times
// faster than one look-up after another; few enough to be cheap to keep.
constexpr int kWorkers = 32;
// A worker held by the system is replaced, up to this many: beyond it, held workers take
// places of the pool, so the threads stay bounded.
constexpr int kMostHeldWorkers = 32;
// How often the waiting thread gets its turn.
constexpr std::chrono::milliseconds kWaitingSlice{5};

// First looks in one folder, answered from its listing: the slots of its paths, those not
// answered yet still its own.
struct FolderJob {
    std::string folder;
    std::vector<std::size_t> slots;
    bool started = false;
    bool finished = false;
};

// One batch's shared state: it outlives the call when a worker still holds one of its paths.
struct Batch {
    std::vector<std::string> paths;  // one per distinct path
    std::vector<FolderJob> folders;
    std::vector<char> started;  // by a look-up of the path alone
    std::vector<char> answered;
    std::vector<int> codes;
    std::vector<FoundFile> found;
    std::size_t remaining = 0;
    bool ended = false;
    std::condition_variable allAnswered;
};

struct Job {
    std::shared_ptr<Batch> batch;
    std::size_t index;    // of the path, or of the folder
    bool folder = false;  // a folder's listing
};

struct Pool {
    std::mutex mutex;
    std::condition_variable work;
    std::deque<Job> queue;
    std::unordered_set<std::string> stillOut;  // paths whose ended batch's request is held
    int workers = 0;
    int held = 0;  // workers busy with a request of an ended batch
};

// Never destroyed: a detached worker held by the system may come back while the program is
// ending, and must find the pool still there.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

void RecordAnswer(Pool& pool, const Job& job, int code, const FoundFile& found) {
    Batch& batch = *job.batch;
    if (batch.ended) {
        pool.stillOut.erase(batch.paths[job.index]);
        --pool.held;
        return;
    }
    batch.answered[job.index] = 1;
    batch.codes[job.index] = code;
    batch.found[job.index] = found;
    if (--batch.remaining == 0) {
        batch.allAnswered.notify_all();
    }
}

// Called with the pool's lock held, while the batch has not ended.
void RecordListedAnswers(Batch& batch, const FolderJob& job,
                         const std::vector<ListedAnswer>& answers) {
    for (const ListedAnswer& listed : answers) {
        const std::size_t slot = job.slots[listed.name];
        batch.answered[slot] = 1;
        batch.codes[slot] = listed.code;
        batch.found[slot] = listed.found;
        --batch.remaining;
    }
    if (batch.remaining == 0) {
        batch.allAnswered.notify_all();
    }
}

// The paths that the folder's listing did not answer are looked up alone; when the batch has
// ended meanwhile, they are no longer out. Called with the pool's lock held.
void FinishFolderJob(Pool& pool, const Job& job) {
    Batch& batch = *job.batch;
    FolderJob& folder = batch.folders[job.index];
    folder.finished = true;
    for (const std::size_t slot : folder.slots) {
        if (batch.answered[slot] != 0) {
            continue;
        }
        if (batch.ended) {
            pool.stillOut.erase(batch.paths[slot]);
        } else {
            pool.queue.push_back(Job{job.batch, slot});
        }
    }
    if (batch.ended) {
        --pool.held;
    } else {
        pool.work.notify_all();
    }
}

// Reads the folder's listing for its paths' answers, out of the lock. Called with it held.
void ReadFolderJob(Pool& pool, std::unique_lock<std::mutex>& lock, const Job& job) {
    Batch& batch = *job.batch;
    FolderJob& folder = batch.folders[job.index];
    folder.started = true;
    std::vector<std::string> names;
    const std::size_t nameStart = folder.folder.size() + 1;
    for (const std::size_t slot : folder.slots) {
        names.push_back(batch.paths[slot].substr(nameStart));
    }
    const std::string path = folder.folder.empty() ? "/" : folder.folder;
    lock.unlock();
    AnswerFromListing(path, names, [&](const std::vector<ListedAnswer>& answers) {
        const std::lock_guard answering(pool.mutex);
        if (!batch.ended) {
            RecordListedAnswers(batch, folder, answers);
        }
    });
    lock.lock();
    FinishFolderJob(pool, job);
}

void Work() {
    Pool& pool = ThePool();
    std::unique_lock lock(pool.mutex);
    for (;;) {
        pool.work.wait(lock, [&] { return !pool.queue.empty(); });
        const Job job = pool.queue.front();
        pool.queue.pop_front();
        if (job.folder) {
            ReadFolderJob(pool, lock, job);
            if (pool.workers - pool.held > kWorkers) {
                --pool.workers;
                return;
            }
            continue;
        }
        job.batch->started[job.index] = 1;
        const std::string path = job.batch->paths[job.index];
        lock.unlock();
        FoundFile found{};
        const int code = LookUpFile(path.c_str(), &found);
        lock.lock();
        RecordAnswer(pool, job, code, found);
        // A worker that came back after being replaced leaves, so the pool keeps its size.
        if (pool.workers - pool.held > kWorkers) {
            --pool.workers;
            return;
        }
    }
}

// Brings the workers that are free to take requests up to kWorkers, while the held ones are
// within bounds. Called with the pool's lock held.
void StaffPool(Pool& pool) {
    while (pool.workers - pool.held < kWorkers && pool.held <= kMostHeldWorkers) {
        std::thread(Work).detach();
        ++pool.workers;
    }
}

// Ends the batch: requests not yet started are dropped; those started and not answered stay
// out, their paths marked. Called with the pool's lock held.
void EndBatch(Pool& pool, const std::shared_ptr<Batch>& batch) {
    batch->ended = true;
    std::erase_if(pool.queue, [&](const Job& job) { return job.batch == batch; });
    for (std::size_t index = 0; index < batch->paths.size(); ++index) {
        if (batch->started[index] && !batch->answered[index]) {
            pool.stillOut.insert(batch->paths[index]);
            ++pool.held;
        }
    }
    // A folder's listing still being read holds its worker and every path it has not answered.
    for (const FolderJob& folder : batch->folders) {
        if (folder.started && !folder.finished) {
            for (const std::size_t slot : folder.slots) {
                if (batch->answered[slot] == 0) {
                    pool.stillOut.insert(batch->paths[slot]);
                }
            }
            ++pool.held;
        }
    }
    StaffPool(pool);
}

void WaitForAnswers(std::unique_lock<std::mutex>& lock, Batch& batch, int deadline,
                    WaitingTurn whileWaiting) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline);
    for (;;) {
        const auto sliceEnd = std::min(end, std::chrono::steady_clock::now() + kWaitingSlice);
        batch.allAnswered.wait_until(lock, sliceEnd, [&] { return batch.remaining == 0; });
        if (batch.remaining == 0 || std::chrono::steady_clock::now() >= end) {
            return;
        }
        if (whileWaiting != nullptr) {
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
    }
}

// The folder and the name of a first look that a listing can answer; false for a path whose
// name is not literal.
bool SplitListedPath(std::string_view path, std::string_view& folder) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    const std::string_view name = path.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("*?") != std::string_view::npos) {
        return false;
    }
    folder = path.substr(0, slash);
    return true;
}

// Makes a folder job of each folder with enough first looks; gives which slots they took.
std::vector<char> GatherFolderJobs(Batch& batch, const BatchedLookUp* lookUps, std::size_t count,
                                   const std::vector<std::size_t>& slotOf) {
    std::unordered_map<std::string_view, std::vector<std::size_t>> slotsOfFolder;
    std::vector<char> listed(batch.paths.size(), 0);
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t slot = slotOf[index];
        std::string_view folder;
        if (lookUps[index].firstLook && slot != static_cast<std::size_t>(-1) && listed[slot] == 0 &&
            SplitListedPath(batch.paths[slot], folder)) {
            listed[slot] = 1;  // for now: each slot once
            slotsOfFolder[folder].push_back(slot);
        }
    }
    std::fill(listed.begin(), listed.end(), 0);
    for (auto& [folder, slots] : slotsOfFolder) {
        if (slots.size() < static_cast<std::size_t>(kFolderListingLeast)) {
            continue;
        }
        for (const std::size_t slot : slots) {
            listed[slot] = 1;
        }
        batch.folders.push_back(FolderJob{std::string(folder), std::move(slots)});
    }
    return listed;
}

}  // namespace

void LookUpFilesTogether(BatchedLookUp* lookUps, std::size_t count, int deadline,
                         WaitingTurn whileWaiting) {
    Pool& pool = ThePool();
    auto batch = std::make_shared<Batch>();
    // Each distinct path is asked once; lookUps[i] takes the answer of request slotOf[i], or
    // none when its path is still out from an earlier batch.
    constexpr std::size_t kNoRequest = static_cast<std::size_t>(-1);
    std::vector<std::size_t> slotOf(count, kNoRequest);
    std::unique_lock lock(pool.mutex);
    std::unordered_map<std::string, std::size_t> slotOfPath;
    for (std::size_t index = 0; index < count; ++index) {
        const std::string path = lookUps[index].path;
        if (pool.stillOut.contains(path)) {
            continue;
        }
        const auto [slot, added] = slotOfPath.try_emplace(path, batch->paths.size());
        if (added) {
            batch->paths.push_back(path);
        }
        slotOf[index] = slot->second;
    }
    const std::size_t requests = batch->paths.size();
    batch->started.assign(requests, 0);
    batch->answered.assign(requests, 0);
    batch->codes.assign(requests, kSearchOtherFailure);
    batch->found.assign(requests, FoundFile{});
    batch->remaining = requests;
    StaffPool(pool);
    const std::vector<char> listed = GatherFolderJobs(*batch, lookUps, count, slotOf);
    for (std::size_t index = 0; index < batch->folders.size(); ++index) {
        pool.queue.push_back(Job{batch, index, true});
    }
    for (std::size_t slot = 0; slot < requests; ++slot) {
        if (listed[slot] == 0) {
            pool.queue.push_back(Job{batch, slot});
        }
    }
    pool.work.notify_all();
    WaitForAnswers(lock, *batch, deadline, whileWaiting);
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t slot = slotOf[index];
        const bool answered = slot != kNoRequest && batch->answered[slot];
        lookUps[index].answer = answered ? LookUpAnswer::Answered : LookUpAnswer::NotAnswering;
        if (answered) {
            lookUps[index].code = batch->codes[slot];
            lookUps[index].found = batch->found[slot];
        }
    }
    EndBatch(pool, batch);
}

int RequestsStillOut() {
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.mutex);
    return static_cast<int>(pool.stillOut.size());
}
