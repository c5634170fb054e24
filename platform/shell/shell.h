#pragma once
// Shell services: associations, starting programs, icons and files dropped on a window.

#include <cstdint>

#include "platform/types.h"

constexpr int SE_ERR_NOASSOC = 31;

/// Looks at the first word of file (quotes honoured), relative names in directory (the current
/// one when empty), bare names also on PATH. Above 32 with the program's absolute path in
/// result (at least 254 bytes); 31 for a document with no application; 2 no such file; 3 no
/// such directory.
std::uintptr_t FindExecutable(const char* file, const char* directory, char* result);

/// True when name (a command line's program word, or a document's path) names a regular file,
/// found as ShellExecute and FindExecutable find it: relative to directory (the current one
/// when empty), a bare name that is not there also on PATH.
BOOL ShellFileExists(const char* name, const char* directory);

/// Opens file (null operation) with parameters in directory. At least 33 once started; below
/// 32 an error code. Never goes through a shell.
std::uintptr_t ShellExecute(HWND owner, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showState);

/// The icon of the program named by FindExecutable, or null.
HICON ExtractIcon(HINSTANCE instance, const char* file, UINT index);

void DragAcceptFiles(HWND window, BOOL accept);
/// Index 0xFFFF: the number of files. Otherwise with no buffer the length of name index
/// without its terminator, else copies it (cut to size - 1 bytes) and gives the length copied.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
void DragFinish(HDROP drop);
