#include "platform/testing/test_platform.h"

#include "platform/testing/seam_parts.h"

void ResetTestPlatform() {
    ResetWindowSeam();
    ResetMessageBoxSeam();
    ResetDialogSeam();
    ResetShellSeam();
    ResetHelpSeam();
    ResetDropSeam();
    ResetFileReadSeam();
}
