// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message loop's inner workings, for the rest of the window layer. One thread.
//
// Qt's widget events never call a window procedure directly: a widget event becomes a message
// in one of two queues, and the loop delivers it.
// - Sent work: what the window system would send at once (WM_SIZE, WM_SETFOCUS, control
//   notifications). The loop calls the procedures for it before it hands out anything else;
//   the layer's own calls that cause it (ShowWindow, MoveWindow, SetFocus) deliver it before
//   they return.
// - Posted and input messages: PostMessage, key presses (WM_KEYDOWN, WM_CHAR), menu choices,
//   WM_CLOSE from the close button. Handed out by GetMessage in arrival order.
// Then WM_PAINT for a window that needs painting, then WM_TIMER, merged, only when nothing
// else waits.

#include <functional>

#include "platform/types.h"
#include "platform/window/user.h"

/// Queues a message as sent work: the procedure is called for it at the next delivery point.
void QueueSentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// Calls the procedures for all sent work waiting now (and for what that causes).
void DeliverSentMessages();
/// Queues a posted or input message; GetMessage hands it out in arrival order.
void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// Queues a message ahead of every posted and input message (the character of a key).
void PostInputMessageFirst(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// The WM_COMMAND notification of a control, packed as the 16-bit platform did: wParam the
/// control id, lParam low word the control's handle number, high word the code.
void PackCommandNotification(HWND control, WORD code, WPARAM* wParam, LPARAM* lParam);
/// Queues the control's notification to its parent as sent work (delivered by the loop, not
/// inside the Qt signal that caused it).
void SendCommandNotification(HWND control, WORD code);
/// Sends the control's notification to its parent now; gives the parent's result.
LRESULT SendCommandNotificationNow(HWND control, WORD code);

/// Called when the loop would wait; gives true when it did something (the loop then looks
/// again instead of waiting).
using IdleAction = std::function<bool()>;

/// Runs a modal loop until done is set: the owner (when not null) is disabled meanwhile and
/// enabled again before the call returns (if it was enabled before); every window's messages,
/// timer ticks above all, are dispatched (no accelerators). whenIdle (may be empty) runs each
/// time the loop would wait. A WM_QUIT ends the loop and is posted again for the outer loop.
void RunModalLoop(HWND owner, const bool& done, const IdleAction& whenIdle);

/// What a loop's look for its next message found.
enum class NextResult { Message, Quit, Stopped, Idle };
/// The next message for a loop, in the loop's order: sent work (delivered on the way), posted
/// and input messages, the quit request, paints, then ticks. With wait, blocks in Qt's event
/// processing until something arrives; without, gives Idle when nothing waits. A set stop
/// flag (may be null) ends the wait with Stopped; whenIdle (may be null) runs each time the
/// loop would wait, and the look starts again when it gives true.
NextResult NextMessage(MSG* message, const bool* stop, const IdleAction* whenIdle, bool wait);
/// Deletes what was given to deleteLater, when no modal loop runs (then nothing of the
/// program's code is above the loop that calls this).
void DeleteLaterObjectsAtTopLevel();

/// Drops every waiting message, sent work and paint of the window (it is being destroyed).
void ForgetWindowMessages(HWND window);
