// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Copying a text into a caller's fixed buffer, as the classic services do: cut to the buffer's
// size less one byte for the terminator, and never inside a UTF-8 character.

#include <cstddef>
#include <string_view>

/// The length of the longest start of text that has at most limit bytes and ends between two
/// UTF-8 characters.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit);

/// Copies text into buffer (size bytes, terminator included), cut as above; gives the number
/// of bytes copied. Nothing is written when buffer is null or size is 0.
int CopyTextCut(std::string_view text, char* buffer, std::size_t size);
