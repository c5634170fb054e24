// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a command line's program is a file the launcher finds, or the user wants it anyway.

#include "platform/types.h"

/// TRUE when the first word of path (a command line; words by the word rule, so hand a bare
/// path in as QuoteCommandWord(path)) names a file as the launcher finds it from directory
/// (ShellFileExists; empty: the current one), or the user chose OK in the warning that names
/// the whole path; FALSE when the user chose Cancel. A program whose file does not answer
/// (ProgramAnswers) is not looked up: KeepPathThatDoesNotAnswer asks instead.
BOOL CheckPath(HWND owner, const char* path, const char* directory = "");

/// The warning that path (named whole) "does not answer", with OK and Cancel: TRUE when the
/// user chose OK, to go on as for a path that answers; FALSE for Cancel.
BOOL KeepPathThatDoesNotAnswer(HWND owner, const char* path);
