// SPDX-License-Identifier: GPL-3.0-or-later
// A profile file followed by writes: the input up to the first zero byte is the file, the rest
// is a run of operations, each an operation byte and three names ended by 0x01. Every write the
// engine takes must read back after the document was written out and read again.

#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_parse.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

// What the profile calls would refuse or trim before they reach the document.
bool Storable(std::string_view section, std::string_view key, std::string_view value) {
    const auto clean = [](std::string_view text) {
        return text.find_first_of("\r\n") == std::string_view::npos && TrimBlanks(text) == text;
    };
    return clean(section) && clean(key) && clean(value) &&
           key.find('=') == std::string_view::npos && !key.starts_with(';') &&
           !key.starts_with('[');
}

std::string_view NextName(std::string_view& rest) {
    const std::size_t end = rest.find('\x01');
    const std::string_view name = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\0');
    ProfileDocument document = ParseProfile(std::string(input.substr(0, end)));
    std::string_view rest = end == std::string_view::npos ? "" : input.substr(end + 1);
    std::string lastSection;
    std::string lastKey;
    std::string lastValue;
    bool lastWasSet = false;
    while (!rest.empty()) {
        const char operation = rest.front();
        rest.remove_prefix(1);
        const std::string section(NextName(rest));
        const std::string key(NextName(rest));
        const std::string value(NextName(rest));
        if (!Storable(section, key, value)) {
            continue;
        }
        switch (operation % 3) {
            case 0:
                SetProfileKey(document, section, key, value);
                lastSection = section;
                lastKey = key;
                lastValue = value;
                lastWasSet = true;
                break;
            case 1:
                RemoveProfileKey(document, section, key);
                lastWasSet = false;
                break;
            default:
                RemoveProfileSection(document, section);
                lastWasSet = false;
                break;
        }
    }
    const std::string written = SerialiseProfile(document);
    ProfileDocument again = ParseProfile(written);
    Require(SerialiseProfile(again) == written);
    if (lastWasSet) {
        const std::uint32_t section = FindProfileSection(again, lastSection);
        Require(section != NoId);
        const ProfileLine* line = FindProfileKey(again, section, lastKey);
        Require(line != nullptr && SpanText(again, line->value) == lastValue);
    }
    return 0;
}
