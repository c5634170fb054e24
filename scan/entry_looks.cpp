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
