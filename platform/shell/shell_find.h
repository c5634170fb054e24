// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FindExecutable: the program that a command line's first word starts, or that opens it.

#include <cstdint>

constexpr int SE_ERR_NOASSOC = 31;

/// Looks at the first word of file (quotes honoured), relative names in directory (the current
/// one when empty), bare names also on PATH. Above 32 with the program's absolute path in
/// result (at least 254 bytes); 31 for a document with no application; 2 no such file; 3 no
/// such directory; 1 for a program path over 253 bytes, which is never cut. Every failure leaves
/// the empty text in result.
std::uintptr_t FindExecutable(const char* file, const char* directory, char* result);
