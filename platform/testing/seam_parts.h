// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of the test seam, each behind the hook of its service. Resetting a part installs
// its hook (again) and forgets whatever it had scripted and recorded, so that a test starts
// from a platform no earlier test has touched.

void ResetWindowSeam();
void ResetMessageBoxSeam();
void ResetDialogSeam();
void ResetShellSeam();
void ResetHelpSeam();
void ResetDropSeam();
void ResetFileReadSeam();
void ResetFileNoticeSeam();
