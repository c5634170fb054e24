// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeping the windows alive while the program waits inside the handling of a message (for
// files on a slow mount): drawn, and answering the window system, with nothing delivered to
// the program.

/// Lets Qt draw the windows and answer the window system once (expose, the window manager's
/// ping, moves and resizes of the frame). Nothing reaches a window procedure: input stays in
/// the window system's queue, timers and socket notices wait, and what Qt's window events
/// cause only queues the program's messages (WM_SIZE, WM_PAINT), for the loop to deliver later.
/// Calls posted to Qt's own queue (a zero-delay QTimer::singleShot) do run: Qt cannot hold
/// them back, so the platform's services must not reach the program's code through them.
void AnswerWindowSystem();

/// True while AnswerWindowSystem runs: the program is inside a wait of one of its own steps,
/// and what a call posted to Qt's queue does then must not reach the program's code.
bool AnsweringWindowSystemNow();

/// AnswerWindowSystem when 10 ms or more have gone by since this last answered, else nothing:
/// for long work done in one message's handling, called between its steps, so that the window
/// system is answered well within the 50 ms a person or a window manager notices at little cost.
void AnswerWindowSystemWhenDue();
