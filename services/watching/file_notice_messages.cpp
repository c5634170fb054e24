// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/watching/file_notice_messages.h"

#include "platform/window/user.h"
#include "services/watching/file_notices.h"

namespace {

struct Recipient {
    HWND window = nullptr;
    UINT message = 0;
};

// Held statically because a SettledPathsNotice takes no arguments.
Recipient& NoticeRecipient() {
    static Recipient recipient;
    return recipient;
}

void PostSettledNotice() {
    const Recipient& recipient = NoticeRecipient();
    PostMessage(recipient.window, recipient.message, 0, 0);
}

}  // namespace

void PostSettledFileNotices(HWND window, UINT message) {
    // Stored before TellWhenPathsSettle, which calls PostSettledNotice at once when settled paths
    // or a loss already wait; in the other order that message would go to the previous recipient.
    NoticeRecipient() = Recipient{window, message};
    TellWhenPathsSettle(window != nullptr ? PostSettledNotice : nullptr);
}
