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
