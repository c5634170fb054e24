// SPDX-License-Identifier: GPL-3.0-or-later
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

/// How many first look-ups in one folder make it worth reading the folder's listing for them.
constexpr int kFolderListingLeast = 8;

/// One path of a batch: the path and firstLook are given, the rest is the answer.
struct BatchedLookUp {
    const char* path = nullptr;
    bool firstLook = false;  // nothing was read of the file before: a listing may answer it
    LookUpAnswer answer = LookUpAnswer::NotAnswering;
    int code = kSearchOtherFailure;  // LookUpFile's code, when answered
    FoundFile found{};               // when answered with code 0
};

/// Called while a batch waits, every 5 ms, from the calling thread.
using WaitingTurn = void (*)();

/// Looks up every path as LookUpFile does, all together, and waits at most deadline
/// milliseconds for the answers, calling whileWaiting (may be null) meanwhile. Each distinct
/// path is looked up once. Where kFolderListingLeast or more first looks have literal names in
/// one folder, they are answered from a reading of the folder's listing, which a network or
/// user-space file system gives with every name's attributes in a few requests where each
/// look-up is one request, and in one folder often one at a time; a name the listing does not
/// give, or a folder that cannot be read, is looked up alone. A path not answered by the deadline
/// is NotAnswering: a request not begun is dropped; one begun stays out, and until it comes back
/// the path is not asked again (later batches answer NotAnswering for it at once). The paths need
/// to stay valid during the call only.
void LookUpFilesTogether(BatchedLookUp* lookUps, std::size_t count, int deadline,
                         WaitingTurn whileWaiting);

/// How many requests, of batches that have ended, are still held by the system.
int RequestsStillOut();
