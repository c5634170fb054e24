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

/// Called, from within the event dispatch of the toolkit (also inside a wait that delivers
/// nothing to the program), when paths settle while none waited to be taken.
using SettledPathsNotice = void (*)();

/// From now on notice is called when paths settle; at once when some wait already. Null: no
/// one is told.
void TellWhenPathsSettle(SettledPathsNotice notice);

/// The paths that settled since the last call, each once, in the order they settled.
std::vector<std::string> TakeSettledPaths();

/// A notice for the path: it waits (again) for the settle time.
void RecordFileNotice(const std::string& path);

/// Forgets every notice, waiting or settled (the monitors are gone).
void ForgetFileNotices();

/// For the test seam: every waiting path settles now, as if its settle time had ended. While
/// the file notice hook is installed, settle times end only so.
void EndSettleTimesNow();
/// For the test seam: the paths waiting for their settle time.
std::vector<std::string> PathsWaitingToSettle();
