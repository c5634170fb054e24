// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Telling the user of a profile write-out that failed, from the program's own loop: the
// write-out holds the failure (platform/profile/profile_save_notice.h), and the loop posts a
// message to the window that asked, which then takes the failure and shows what it likes.

#include "platform/types.h"

/// From now on, when the loop goes idle outside every modal loop (a message box, a dialog) and
/// a failure waits, message is posted to window once; the window takes the failure with
/// TakeProfileSaveFailure. A null window stops the posting.
void PostProfileSaveFailures(HWND window, UINT message);

/// For the loop, after its idle write-out: posts the message when it is due; true when it did.
bool PostWaitingProfileSaveFailure(bool inModalLoop);
