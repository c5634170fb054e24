// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/entry_looks.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <unordered_map>

namespace {

struct Looks {
    std::int64_t lastPass = 0;
    // Only the paths checked on notices since the last pass: a pass looks at them all.
    std::unordered_map<std::string, std::int64_t> sincePass;
    std::unordered_map<std::string, std::int64_t> notAnswering;  // since when
};

Looks& TheLooks() {
    static Looks looks;
    return looks;
}

std::int64_t Now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

void NoteEveryEntryLooked() {
    TheLooks().lastPass = Now();
    TheLooks().sincePass.clear();
}

void NoteEntryLooked(std::string_view path) {
    TheLooks().sincePass[std::string(path)] = Now();
}

std::int64_t LastLookAt(std::string_view path) {
    const Looks& looks = TheLooks();
    const auto found = looks.sincePass.find(std::string(path));
    return found != looks.sincePass.end() ? std::max(found->second, looks.lastPass)
                                          : looks.lastPass;
}

void NoteAnswerOf(const char* path, bool answered) {
    Looks& looks = TheLooks();
    if (!answered) {
        looks.notAnswering.try_emplace(path, Now());
    } else if (!looks.notAnswering.empty()) {
        looks.notAnswering.erase(path);
    }
}

std::int64_t NotAnsweringSince(std::string_view path) {
    const Looks& looks = TheLooks();
    if (looks.notAnswering.empty()) {
        return 0;
    }
    const auto found = looks.notAnswering.find(std::string(path));
    return found != looks.notAnswering.end() ? found->second : 0;
}
