// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces that the printers of recorded things are made of, so that every record prints its
// texts, lists and handles alike in a failure message: a text in double quotes with its quotes,
// backslashes and control characters escaped as in C (so that a blank at the end or a line
// break shows), a list as gtest prints a container, a handle as its address.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

/// Writes text in double quotes, escaped as a C string literal; bytes from 0x80 on are written
/// as they are, so that UTF-8 reads as itself.
void PrintQuotedText(std::string_view text, std::ostream* out);
/// Writes the texts as { "a", "b" }, or {} when there are none.
void PrintQuotedTexts(const std::vector<std::string>& texts, std::ostream* out);
/// Writes a handle (a window, a menu) as its address, or null.
void PrintHandle(const void* handle, std::ostream* out);
