// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the files that a program word names answer: asked for together through the batch of
// look-ups, so that a file on a mount whose server does not answer holds the dialog that asks
// no longer than the batch's deadline, and the windows keep answering meanwhile.

#include <string>

/// True when every file that program (a command line's first word) may name, as the launcher
/// looks it up from directory (empty: the current one; a bare name also on PATH), answered
/// within kBatchDeadlineMilliseconds. A file on a local disk counts as answering without being
/// asked, and so does an empty word; a file whose earlier request is still out does not answer,
/// at once.
bool ProgramAnswers(const std::string& program, const char* directory);
