#pragma once
// Many look-ups at once: the directory search for a whole list of paths, made together on a
// small pool of threads, so that a slow mount costs the list its slowest answer rather than
// the sum of them, and a file whose server does not answer holds up no other. The pool has 32
// threads, started on first use and detached. A worker that the system holds past its batch is
// replaced, up to 32 held; beyond that held workers take places in the pool, so there are at
// most 64 threads.

#include <cstddef>

#include "platform/files/dirsearch.h"

/// How long a batch waits, at most, for all its answers.
constexpr int kBatchDeadlineMilliseconds = 2000;

/// Whether a path's look-up came back within the batch's deadline.
enum class LookUpAnswer { Answered, NotAnswering };

/// One path of a batch: the path is given, the rest is the answer.
struct BatchedLookUp {
    const char* path = nullptr;
    LookUpAnswer answer = LookUpAnswer::NotAnswering;
    int code = kSearchOtherFailure;  // LookUpFile's code, when answered
    FoundFile found{};               // when answered with code 0
};

/// Called while a batch waits, every 5 ms, from the calling thread.
using WaitingTurn = void (*)();

/// Looks up every path as LookUpFile does, all together, and waits at most deadline
/// milliseconds for the answers, calling whileWaiting (may be null) meanwhile. Each distinct
/// path is looked up once. A path that has not answered by then is NotAnswering: a request not
/// begun is dropped; one begun stays out, and until it comes back the path is not asked again
/// (later batches answer NotAnswering for it at once). The paths need to stay valid during the
/// call only.
void LookUpFilesTogether(BatchedLookUp* lookUps, std::size_t count, int deadline,
                         WaitingTurn whileWaiting);

/// How many requests, of batches that have ended, are still held by the system.
int RequestsStillOut();
