// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the program last looked at a watched file: every entry at the end of each pass, and the
// entries of a settled notice when they are checked; and since when a file has not answered.

#include <cstdint>
#include <string_view>

/// Every entry was looked at now (a pass ended).
void NoteEveryEntryLooked();

/// The entries of the path were looked at now (checked on a notice).
void NoteEntryLooked(std::string_view path);

/// The last look at the path, seconds since 1970; 0 when none was taken in this run.
std::int64_t LastLookAt(std::string_view path);

/// Whether the path answered its last look (false: it did not answer in time); the first look
/// that it did not answer after one it answered starts its time of not answering.
/// Costs a pass of answered looks nothing while every file answers.
void NoteAnswerOf(const char* path, bool answered);

/// Since when the path has not answered, seconds since 1970; 0 when it answered its last look.
std::int64_t NotAnsweringSince(std::string_view path);
