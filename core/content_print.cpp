// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/content_print.h"

namespace {

constexpr char kDigits[] = "0123456789abcdef";

// The value of a hexadecimal digit, or -1.
int DigitValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

// Trims blanks and tabs at the two ends only; one between digits stays and is refused later by
// DigitValue. Text of nothing but blanks gives an empty view, which then fails the length check.
std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string ContentPrintText(const ContentDigest& print) {
    std::string text;
    text.reserve(print.size() * 2);
    for (const std::uint8_t byte : print) {
        // The high half goes first, so 0xA7 becomes "a7"; ContentPrintFromText pairs the digits in
        // the same order.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

std::optional<ContentDigest> ContentPrintFromText(std::string_view text) {
    text = WithoutBlanks(text);
    ContentDigest print{};
    // Checked before the loop, so that index * 2 + 1 stays inside the text.
    if (text.size() != print.size() * 2) {
        return std::nullopt;
    }
    for (std::size_t index = 0; index < print.size(); ++index) {
        const int high = DigitValue(text[index * 2]);
        const int low = DigitValue(text[index * 2 + 1]);
        // Tested before the halves are joined, since a -1 joined in would still give a plausible
        // byte.
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        print[index] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return print;
}
