// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shell services, as the program includes them: gathers associations (FindExecutable),
// starting programs (ShellExecute) and files dropped on a window.
//
// Declared below the gathered headers are the calls whose sources' own headers hold the shell
// services' inner workings: finding files, icons and drop handles.

#include <cstdint>

#include "platform/shell/drop.h"
#include "platform/shell/shell_execute.h"
#include "platform/shell/shell_find.h"
#include "platform/types.h"

/// True when name (a command line's program word, or a document's path) names a regular file,
/// found as ShellExecute and FindExecutable find it: relative to directory (the current one
/// when empty), a bare name that is not there also on PATH.
BOOL ShellFileExists(const char* name, const char* directory);

/// The icon of the program named by FindExecutable: that of the application FindExecutable last
/// found with that program, else of the first .desktop entry whose Exec program it is. A program
/// no entry describes, or an entry without an icon, gives "application-x-executable". Null for a
/// name that is no program, and for any index but 0.
HICON ExtractIcon(HINSTANCE instance, const char* file, UINT index);

/// Index 0xFFFFFFFF: the number of files. Otherwise with no buffer the length of name index
/// without its terminator, else copies it (cut to size - 1 bytes, never inside a UTF-8
/// character) and gives the length copied. Names are the file system's bytes, in the drop's
/// order. Index and count are 32 bits wide, so that a drop of any size can be counted and read.
DWORD DragQueryFile(HDROP drop, DWORD index, char* buffer, UINT size);
void DragFinish(HDROP drop);
