// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/launches/launch_records.h"

#include <unistd.h>

#include <ctime>

#include "platform/window/user.h"
#include "services/launches/launch_log.h"
#include "services/launches/launch_output.h"
#include "services/launches/launch_store.h"
#include "services/launches/launch_texts.h"

namespace {

// Keeps this run's launch records in one process-wide deque, oldest first, and posts a notice to
// one window on request. A new record goes in at the back under the next id, which can push out
// older ended records together with their output files; lookups walk from the back. Adding or
// changing a record posts nothing here: PostLaunchChange is a separate call. There is no locking
// around the shared state.
struct LaunchBook {
    std::deque<ProgramLaunch> records;
    std::uint64_t lastId = 0;
    HWND noticeWindow = nullptr;
    UINT noticeMessage = 0;
};

LaunchBook& Book() {
    static LaunchBook book;
    return book;
}

bool HasEnded(const ProgramLaunch& launch) {
    return launch.outcome != LaunchOutcome::Running;
}

// The surplus counts running launches too, but only ended ones go. With 101 records and the oldest
// still running, the second oldest is dropped if it has ended; if all are running, the deque stays
// above the limit.
void DropOldRecords(std::deque<ProgramLaunch>& records) {
    std::size_t surplus = records.size() > kOutputFilesKept ? records.size() - kOutputFilesKept : 0;
    for (auto record = records.begin(); record != records.end() && surplus > 0;) {
        if (!HasEnded(*record)) {
            ++record;
            continue;
        }
        if (!record->outputPath.empty()) {
            unlink(record->outputPath.c_str());
        }
        record = records.erase(record);
        --surplus;
    }
}

}  // namespace

std::deque<ProgramLaunch>& LaunchStore() {
    return Book().records;
}

ProgramLaunch& AddLaunchRecord(ProgramLaunch launch) {
    LaunchBook& book = Book();
    // The first id is 1, so 0 never names a record; an id already set by the caller is
    // overwritten.
    launch.id = ++book.lastId;
    book.records.push_back(std::move(launch));
    // The id is kept rather than a reference, because erasing from the middle of a deque
    // invalidates references to all its elements.
    const std::uint64_t id = book.records.back().id;
    DropOldRecords(book.records);
    return *FindLaunchRecord(id);
}

ProgramLaunch* FindLaunchRecord(std::uint64_t id) {
    // Ids grow with the records, so the newest are looked at first.
    std::deque<ProgramLaunch>& records = Book().records;
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (record->id == id) {
            return &*record;
        }
    }
    return nullptr;
}

void PostLaunchChange(std::uint64_t id) {
    const LaunchBook& book = Book();
    // The message carries only the id, as the record may have been dropped by the time the message
    // is handled.
    if (book.noticeWindow != nullptr) {
        PostMessage(book.noticeWindow, book.noticeMessage, static_cast<WPARAM>(id), 0);
    }
}

void SetNextLaunchWatchedPath(const std::string& path) {
    LaunchContext context;
    context.watchedPath = path;
    SetNextLaunchContext(context);
}

void NotifyLaunchChanges(HWND window, UINT message) {
    Book().noticeWindow = window;
    Book().noticeMessage = message;
}

std::vector<ProgramLaunch> LaunchRecordsNewestFirst() {
    const std::deque<ProgramLaunch>& records = Book().records;
    return {records.rbegin(), records.rend()};
}

// An empty path finds the newest launch that named no watched file.
const ProgramLaunch* LastLaunchOf(const std::string& watchedPath) {
    const std::deque<ProgramLaunch>& records = Book().records;
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (record->watchedPath == watchedPath) {
            return &*record;
        }
    }
    return nullptr;
}

const ProgramLaunch* LaunchRecordById(std::uint64_t id) {
    return FindLaunchRecord(id);
}

std::string LaunchOutputText(const ProgramLaunch& launch) {
    if (launch.outputPath.empty()) {
        return "";
    }
    constexpr std::size_t kMostLines = 2000;
    return ReadOutputTail(launch.outputPath, kOutputKeptBytes, kMostLines);
}

void RecordLaunchesStillRunning() {
    std::string lines;
    for (const ProgramLaunch& launch : Book().records) {
        if (!HasEnded(launch)) {
            lines += DateTimeText(std::time(nullptr)) +
                     " still running as Ondrel ends: " + launch.watchedPath + " (process " +
                     std::to_string(launch.processId) + ")\n";
        }
    }
    // All lines go to the history in one append, and with nothing running it is left untouched.
    if (!lines.empty()) {
        AppendLaunchLog(lines);
    }
}
