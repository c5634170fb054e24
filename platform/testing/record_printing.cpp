// SPDX-License-Identifier: GPL-3.0-or-later
// Texts, lists of texts and handles as the printers of recorded things write them.
#include "platform/testing/record_printing.h"

#include <cstdio>
#include <ostream>

// Writes single values of a failure message to a stream in an unambiguous form. PrintQuotedTexts
// puts each element through PrintQuotedText, so a comma or brace inside a text can't pass for list
// punctuation, while PrintHandle stands apart. The functions keep no state, and the text loop runs
// by length, so an embedded zero byte prints as \x00 and doesn't end the text.
void PrintQuotedText(std::string_view text, std::ostream* out) {
    *out << '"';
    for (const char letter : text) {
        switch (letter) {
            case '"':
                *out << "\\\"";
                break;
            case '\\':
                *out << "\\\\";
                break;
            case '\n':
                *out << "\\n";
                break;
            case '\r':
                *out << "\\r";
                break;
            case '\t':
                *out << "\\t";
                break;
            default:
                // Without the cast, a platform with signed char would see 0xC3 as negative, hence
                // below 0x20, and escape UTF-8 bytes.
                if (static_cast<unsigned char>(letter) < 0x20 || letter == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\x%02X",
                                  static_cast<unsigned>(static_cast<unsigned char>(letter)));
                    *out << escaped;
                } else {
                    *out << letter;
                }
        }
    }
    *out << '"';
}

void PrintQuotedTexts(const std::vector<std::string>& texts, std::ostream* out) {
    // The general path would print the braces with two blanks between them.
    if (texts.empty()) {
        *out << "{}";
        return;
    }
    *out << "{ ";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            *out << ", ";
        }
        PrintQuotedText(texts[i], out);
    }
    *out << " }";
}

void PrintHandle(const void* handle, std::ostream* out) {
    if (handle == nullptr) {
        *out << "null";
    } else {
        *out << handle;
    }
}
