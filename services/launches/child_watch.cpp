// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/launches/child_watch.h"

#include <glib.h>
#include <sys/wait.h>

namespace {

struct WatchedChild {
    ChildExitHandler handler;
    void* data;
};

void ChildEnded(GPid processId, gint waitStatus, gpointer watched) {
    const auto* child = static_cast<const WatchedChild*>(watched);
    child->handler(processId, waitStatus, child->data);
}

void ForgetChild(gpointer watched) {
    delete static_cast<WatchedChild*>(watched);
}

}  // namespace

void WatchChildExit(int processId, ChildExitHandler handler, void* data) {
    // GLib reaps this one process id alone (never waitpid(-1)), so children that others
    // started and wait for themselves are left to them.
    g_child_watch_add_full(G_PRIORITY_DEFAULT, processId, ChildEnded,
                           new WatchedChild{handler, data}, ForgetChild);
}

ChildEnd ChildEndFromStatus(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) {
        return {true, WTERMSIG(waitStatus)};
    }
    return {false, WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 0};
}
