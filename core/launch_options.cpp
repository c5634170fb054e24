// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/launch_options.h"

#include <charconv>

namespace {

// The whole text as a decimal number, blanks around it allowed; false for anything else.
bool WholeNumber(std::string_view text, long long& number) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return false;
    }
    text.remove_prefix(first);
    text.remove_suffix(text.size() - text.find_last_not_of(" \t") - 1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range && end == text.data() + text.size()) {
        // A number too long for the type: only its sign matters to the callers.
        number = text.front() == '-' ? -1 : kMostGraceSeconds + 1LL;
        return true;
    }
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

BusyPolicy BusyPolicyFromText(std::string_view text) {
    long long number = 0;
    if (!WholeNumber(text, number) || number < 0 || number > 3) {
        return BusyPolicy::kStartAnother;
    }
    return static_cast<BusyPolicy>(number);
}

std::uint16_t GraceSecondsFromText(std::string_view text) {
    long long number = 0;
    if (!WholeNumber(text, number) || number < 0) {
        return kDefaultGraceSeconds;
    }
    return number > kMostGraceSeconds ? kMostGraceSeconds : static_cast<std::uint16_t>(number);
}

bool ContentOnlyFromText(std::string_view text) {
    long long number = 0;
    return WholeNumber(text, number) && number == 1;
}
