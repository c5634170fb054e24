// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed-size, zero-terminated text fields, as the records of the watch list hold them.

#include <algorithm>
#include <cstddef>
#include <string_view>

/// The text of a field: up to its terminating zero, and never past the field's end.
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
    return std::string_view(field, std::find(field, field + N, '\0') - field);
}

/// Copies the whole text with its terminating zero into the field and gives true; gives false
/// and leaves the field alone when the text does not fit, since a cut path names another file.
template <std::size_t N>
bool CopyToField(char (&field)[N], std::string_view text) {
    if (text.size() >= N) {
        return false;
    }
    std::copy(text.begin(), text.end(), field);
    field[text.size()] = '\0';
    return true;
}
