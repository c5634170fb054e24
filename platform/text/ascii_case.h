// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Case folding of ASCII letters only: profile keys and version marks compare without regard to
// the case of A-Z, while every other byte (UTF-8 included) compares exactly.

#include <string>
#include <string_view>

/// The letter in lower case when it is one of A-Z, else the byte as it is.
constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

/// The text with A-Z lowered.
inline std::string LowerAsciiText(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        c = LowerAscii(c);
    }
    return lowered;
}

/// True when both texts have the same length and the same bytes once A-Z are lowered.
constexpr bool EqualIgnoringAsciiCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t at = 0; at < left.size(); ++at) {
        if (LowerAscii(left[at]) != LowerAscii(right[at])) {
            return false;
        }
    }
    return true;
}
