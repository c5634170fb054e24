// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Collecting the exits of the programs we start. Every child is reaped by one GLib child watch
// on the default main context, which the message loop runs: no thread of our own waits, and no
// child is left a zombie once the loop has run. GLib (2.74) reaps in the loop, not in a thread
// of its own, so a child that ends while the loop does not run stays a zombie until it runs.
// Whatever way a program was started, its process id comes here.

/// Called from the message loop once the child has ended and been reaped, with its wait
/// status (as waitpid gives it) and the data given to WatchChildExit.
using ChildExitHandler = void (*)(int processId, int waitStatus, void* data);

/// Reaps the child processId (started by us, not yet reaped) when it ends and then calls
/// handler. A child that has ended already is reaped at the loop's next turn.
void WatchChildExit(int processId, ChildExitHandler handler, void* data);

/// How a child ended, from its wait status.
struct ChildEnd {
    bool killed = false;  // ended by a signal
    int code = 0;         // the exit code, or the signal's number when killed
};
ChildEnd ChildEndFromStatus(int waitStatus);
