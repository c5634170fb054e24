// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/instance/instance_protocol.h"

// Turns a request into zero-ended words and back: "add" with "/a" becomes add, 0, /a, 0, 0.
// Decoding starts from the first byte each time, so a caller can pass a growing buffer until
// complete is set.
std::string EncodeRequest(const std::string& action, const std::vector<std::string>& files) {
    std::string bytes = action;
    bytes += '\0';
    for (const std::string& file : files) {
        bytes += file;
        bytes += '\0';
    }
    bytes += '\0';
    return bytes;
}

DecodedRequest DecodeRequest(const std::string& bytes) {
    DecodedRequest request;
    std::size_t start = 0;
    bool first = true;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\0', start);
        if (end == std::string::npos) {
            // A word still missing its zero byte is left out, not returned cut short.
            break;
        }
        std::string word = bytes.substr(start, end - start);
        start = end + 1;
        if (word.empty()) {
            request.complete = true;
            break;
        }
        if (first) {
            request.action = std::move(word);
            first = false;
        } else {
            request.files.push_back(std::move(word));
        }
    }
    return request;
}
