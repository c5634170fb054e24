#pragma once
// ShellExecute: starts a program with its parameter word, or opens a document with its
// application, in a working directory.

#include <cstdint>

#include "platform/types.h"

/// Opens file (a null operation or "open"; any other verb gives 31) with parameters in directory.
/// At least 33 once started; below 32 an error code. Never goes through a shell. The parameter
/// word is not passed to a document's application; the show state and the owner are not used.
std::uintptr_t ShellExecute(HWND owner, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showState);
