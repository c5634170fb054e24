// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ShellExecute: starts a program with its parameter word (or a list of arguments), or opens a
// document with its application, in a working directory.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

/// Opens file (a null operation or "open"; any other verb gives 31) with parameters in directory.
/// At least 33 once started; below 32 an error code. Never goes through a shell. The parameter
/// word is not passed to a document's application; the show state and the owner are not used.
/// A program that the safe form refuses (shell_run_check.h) is not started: 4, with its reason
/// in LastShellRefusal.
std::uintptr_t ShellExecute(HWND owner, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showState);

/// As ShellExecute, with a list of arguments instead of the parameter word: a program gets each
/// as one argument, as given (none split, none left out); a document's application gets none.
/// The hooks see the arguments as one parameter text: a single one as it is, more each in the
/// word rule's quotes where it holds a blank, joined by blanks. ShellExecute is this call with
/// the parameter word alone (none when it is empty).
std::uintptr_t ShellExecuteWithArguments(HWND owner, const char* operation, const char* file,
                                         const std::vector<std::string>& arguments,
                                         const char* directory, int showState);

/// As ShellExecuteWithArguments, for a launch made because the file at watchedPath (null for
/// none) changed: when the program that would run is that very file, it runs only when it
/// belongs to this user or to root.
std::uintptr_t ShellExecuteForWatchedFile(HWND owner, const char* operation, const char* file,
                                          const std::vector<std::string>& arguments,
                                          const char* directory, int showState,
                                          const char* watchedPath);

/// Why the last start was refused by the safe form (its result 4): names the file that would
/// have run, its owner and the reason. Empty after any other result.
const std::string& LastShellRefusal();
