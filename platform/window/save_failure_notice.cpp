// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/save_failure_notice.h"

#include "platform/profile/profile_save_notice.h"
#include "platform/window/user.h"

namespace {

// Remembers which window to tell of failed profile saves and posts its message when the loop asks
// and a failure waits. The posted flag blocks repeats until a call finds no failure waiting.
struct Recipient {
    HWND window = nullptr;
    UINT message = 0;
    bool posted = false;  // the message waits in the queue or is being handled
};

Recipient& NoticeRecipient() {
    static Recipient recipient;
    return recipient;
}

}  // namespace

void PostProfileSaveFailures(HWND window, UINT message) {
    NoticeRecipient() = Recipient{window, message, false};
}

bool PostWaitingProfileSaveFailure(bool inModalLoop) {
    Recipient& recipient = NoticeRecipient();
    if (!ProfileSaveFailureWaits()) {
        recipient.posted = false;
        return false;
    }
    if (recipient.window == nullptr || recipient.posted || inModalLoop) {
        return false;
    }
    // A failed post leaves the flag false, so the next call tries again.
    recipient.posted = PostMessage(recipient.window, recipient.message, 0, 0) != FALSE;
    return recipient.posted;
}
