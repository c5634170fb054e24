#pragma once
// ShellExecute: starts a program with its parameter word, or opens a document with its
// application, in a working directory.

#include <cstdint>

#include "platform/types.h"

/// Opens file (null operation) with parameters in directory. At least 33 once started; below
/// 32 an error code. Never goes through a shell.
std::uintptr_t ShellExecute(HWND owner, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showState);
