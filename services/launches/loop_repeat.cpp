// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/launches/loop_repeat.h"

#include <glib.h>

namespace {

using Tick = bool (*)();

gboolean RunTick(gpointer tick) {
    return reinterpret_cast<Tick>(tick)() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

}  // namespace

void RepeatFromLoop(unsigned milliseconds, bool (*tick)()) {
    // GLib's default context is the one the message loop runs (Qt dispatches through it).
    g_timeout_add(milliseconds, RunTick, reinterpret_cast<gpointer>(tick));
}
