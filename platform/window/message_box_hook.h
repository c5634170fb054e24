// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The way in for tests to message boxes and beeps. The program installs no hook: every box
// waits for its user and nothing is recorded.

#include "platform/types.h"
#include "platform/window/message_loop.h"

class QMessageBox;

struct MessageBoxHook {
    /// Called once the box shows, before its loop runs; gives what the loop runs each time it
    /// would wait (empty: nothing, the box waits for its user).
    IdleAction (*opened)(QMessageBox* box, HWND owner, const char* text, const char* caption,
                         UINT flags);
    /// Called as the box ends, with the answer it gave; gives the answer MessageBox returns.
    int (*closed)(int answer);
    /// Called by MessageBeep with its type.
    void (*beeped)(UINT type);
};

/// The installed hook; null in the program.
inline const MessageBoxHook* InstalledMessageBoxHook = nullptr;
