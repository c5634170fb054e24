// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running copy answering later starts on its profile: "show" shows its window, "add"
// drops files on it, "pause" and "resume" pause and resume its watching.

#include <string>
#include <vector>

#include "platform/types.h"
#include "services/instance/instance_address.h"

/// Where the requests go: the window to show and to drop files on, or null while there is
/// none.
using RequestWindow = HWND (*)();

enum class ListenResult {
    Listening,       // this copy answers later starts
    OtherCopyHolds,  // an earlier copy on the same profile answers them
    Failed,          // nobody answers; a line on standard error says why
};

/// Takes the address's lock (LockInstance) ahead of AnswerLaterStarts, for a start that must
/// know before anything else whether it will be the copy that answers: Listening when this
/// process holds it now (AnswerLaterStarts then listens with it), OtherCopyHolds when a live
/// copy holds it, Failed without an address or when the lock cannot be used (nothing is said:
/// AnswerLaterStarts says why). Needs no application object.
ListenResult TakeAddressLock(const InstanceAddress& address);

/// Takes the address when no live copy holds its lock (a socket left by a killed copy is
/// replaced, ListenAt) and answers every connection of this user from the loop; connections of
/// other users are closed unanswered. The socket has mode 0600. A connection whose request is
/// not whole within kAnswerDeadlineMilliseconds is closed unanswered. A request read whole while
/// the program waits inside one of its steps (AnsweringWindowSystemNow) is answered once the
/// step is over. Out of file descriptors,
/// a connection is refused (closed unanswered) and said once on standard error, and the copy
/// goes on answering the connections that follow. When the socket cannot be made, the lock is
/// let go again. A headless copy (StartHeadlessPlatform) answers "show" with kAnswerNoWindow.
/// Needs the application object.
ListenResult AnswerLaterStarts(const InstanceAddress& address, RequestWindow window);

/// From now on "pause" and "resume" are sent to the request window as the message, with wParam
/// 1 for "pause" and 0 for "resume", and answered kAnswerDone once the window procedure returns,
/// so that the copy is paused when the later start ends; headless too. Without a message (0,
/// as before this is called) or a window, they are answered kAnswerNotUnderstood and
/// kAnswerNoWindow.
void AnswerPauseRequestsWith(UINT message);

/// A request that the request window answers itself (AnswerOutsideRequestsWith).
struct OutsideRequest {
    std::string action;              // kShowWord, kWindowWord, kAddWord, kListWord, ...
    std::vector<std::string> files;  // absolute paths, for kWindowWord, kAddWord, kRemoveWord
    std::string answer;              // set by the window procedure: a line, perhaps a report
};

/// From now on "window", "add", "list", "remove" and "quit" are sent to the request window as
/// the message with lParam the OutsideRequest, and answered with the answer the window
/// procedure left in it (kAnswerNotUnderstood when none). Without a message (0, as before this
/// is called) or while there is no window they are answered as before: "add" waits for the
/// window (DropFilesWhenReady), "window" is "show" and "add" together, and the others are
/// kAnswerNoWindow.
void AnswerOutsideRequestsWith(UINT message);

/// Ends the answering, removes the socket and lets the lock go; files that wait for the window
/// are forgotten.
void StopAnsweringLaterStarts();

/// Drops the files on the window (WM_DROPFILES, as a drop from a file manager) from the loop,
/// as soon as the window exists, takes drops and is enabled (no box or dialog of the program
/// is open over it), looking again every 50 ms; drops wait their turn in the order they came.
void DropFilesWhenReady(RequestWindow window, std::vector<std::string> files);

/// Which of the files a drop that waited is to hold, asked when it is delivered.
using DropFilter = std::vector<std::string> (*)(std::vector<std::string> files);

/// As DropFilesWhenReady, but the drop holds only the files the filter gives back when it is
/// delivered, and none is made when it gives back none.
void DropFilesWhenReady(RequestWindow window, std::vector<std::string> files, DropFilter filter);

/// Shows the window in front, restored when minimized, also when it was hidden.
void ShowInFront(HWND window);
