// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/text_copy.h"

#include <cstring>

namespace {

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t length = limit;
    // The byte after the cut must begin a character; step back over the one cut in two.
    while (length > 0 && IsContinuationByte(text[length])) {
        --length;
    }
    return length;
}

int CopyTextCut(std::string_view text, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    const std::size_t length = Utf8PrefixLength(text, size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}
