// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/profile_not_saved.h"

#include <string>

#include "platform/profile/profile_save_notice.h"

void ShowProfileNotSaved(HWND owner) {
    ProfileSaveFailure failure;
    // A write-out that succeeded since the message was posted leaves nothing to tell.
    if (!TakeProfileSaveFailure(failure)) {
        return;
    }
    const std::string text = "Ondrel could not save its list to " + failure.path + ": " +
                             failure.reason +
                             ". The changes are kept and saved as soon as that is possible.";
    MessageBox(owner, text.c_str(), "Profile Not Saved", MB_OK | MB_ICONEXCLAMATION);
}
