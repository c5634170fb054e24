// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Notices of changed files, held until they settle: a notice names a path, and the path is
// handed on once no further notice for it came for a settle time. Editors save in several
// steps (write, close, rename over the old file, set attributes); the settle time makes one
// check of them all. Nothing here calls the program: settled paths wait to be taken, and the
// one told of them (the window layer) only posts a message.

#include <string>
#include <vector>

/// How long a path waits after its last notice before it settles.
constexpr int kSettleMilliseconds = 100;

/// How long a path waits after a notice that its writer is done with it (closed after writing,
/// or renamed into place): long enough that a write following at once (`echo a > f; echo b >>
/// f`, two closed writes 10 ms apart) joins it, short enough to start a save's command well
/// before the settle time would.
constexpr int kFinishedSettleMilliseconds = 16;

/// What a notice says of its file.
enum class NoticeKind {
    kChanging,  // written, made, deleted, attributes set: more may follow
    kFinished,  // closed after writing, or renamed into place: the writer is done with it
};

/// Called, from within the event dispatch of the toolkit (also inside a wait that delivers
/// nothing to the program), when paths settle while none waited to be taken.
using SettledPathsNotice = void (*)();

/// From now on notice is called when paths settle; at once when some wait already. Null: no
/// one is told.
void TellWhenPathsSettle(SettledPathsNotice notice);

/// The paths that settled since the last call, each once, in the order they settled.
std::vector<std::string> TakeSettledPaths();

/// A notice for the path: it waits (again) for the settle time of its kind, from now.
void RecordFileNotice(const std::string& path, NoticeKind kind = NoticeKind::kChanging);

/// Notices may have been lost (the kernel's queue of them overflowed, or a monitor ended while
/// its directory was still wanted): the one told of settled paths is told as for a settled
/// path, and NoticesWereLost says so once.
void RecordLostNotices();

/// Whether notices were lost since the last call (each loss is said once).
bool NoticesWereLost();

/// Forgets every notice, waiting or settled (the monitors are gone).
void ForgetFileNotices();

/// For the test seam: every waiting path settles now, as if its settle time had ended. While
/// the file notice hook is installed, settle times end only so, or by SettleDuePathsNow.
void EndSettleTimesNow();
/// For the test seam: the paths whose settle time has ended by the hook's clock settle now.
void SettleDuePathsNow();
/// For the test seam: the paths waiting for their settle time.
std::vector<std::string> PathsWaitingToSettle();
