// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/test_platform.h"

#include "platform/profile/profile_save_notice.h"
#include "platform/testing/seam_parts.h"
#include "platform/window/save_failure_notice.h"

void ResetTestPlatform() {
    ResetWindowSeam();
    ResetMessageBoxSeam();
    ResetDialogSeam();
    ResetShellSeam();
    ResetHelpSeam();
    ResetDropSeam();
    ResetFileReadSeam();
    ResetFileNoticeSeam();
    // A failure held for a window of an earlier test is no business of this one.
    PostProfileSaveFailures(nullptr, 0);
    ProfileSaveFailure earlier;
    TakeProfileSaveFailure(earlier);
}
