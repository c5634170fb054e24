// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a profile value whatever its length.

#include <string>

/// The key's whole value, or defaultText when the file, section or key is missing. Never cut:
/// a value that does not fit one read is read again with more room.
std::string ReadWholeProfileValue(const char* section, const char* key, const char* defaultText,
                                  const char* file);
